#pragma once
// Stands between the Bluetooth LE central and the hub and times each value's way through the hub: the wall
// and the thread's CPU time and flushes to disk when the last value entered, and the time spent inside.

#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/device/ThreadFlushes.h"
#include "device/hub/BasicCommunicationObject.h"

namespace nxbench {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread.
inline std::chrono::nanoseconds threadCpuNow() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

class TimedHub : public BasiCommunicationDelegate {
 public:
  explicit TimedHub(std::shared_ptr<BasicCommunicationObject> hub) : hub_(std::move(hub)) {}

  void receivedData(const platform::Data& data, const std::string& from,
                    const std::string& protocol) override {
    hub_->receivedData(data, from, protocol);
  }
  void receivedData(const platform::Data& data, const std::string& from, const std::string& chracteristic,
                    const std::string& protocol) override {
    lastEntered = Clock::now();
    lastEnteredCpu = threadCpuNow();
    lastEnteredFlushes = flushesOnThisThread();
    hub_->receivedData(data, from, chracteristic, protocol);
    busy += Clock::now() - lastEntered;
    ++frames;
  }
  bool needPersistent(const std::string& deviceID) override { return hub_->needPersistent(deviceID); }

  Clock::duration busy{};
  Clock::time_point lastEntered;
  std::chrono::nanoseconds lastEnteredCpu{};
  long lastEnteredFlushes = 0;
  long frames = 0;

 private:
  std::shared_ptr<BasicCommunicationObject> hub_;
};

}  // namespace nxbench
