// The phone's side of a KA10L measurement stream: the simulated monitor measures over the simulated radio on
// the virtual clock, and every value the central hands to the hub is timed through receive, reassembly,
// decoding and the driver's blocks (with the answers and acknowledgements it writes back). Prints the frames
// per second of that path and the time from the result frame reaching the hub to the result block; then
// the whole road from the result frame to the reading saved, exported and queued with a history held, and
// the peak memory of the headless application (ResultFrameBench.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>

#include "bench/device/DrainAlone.h"
#include "bench/device/ResultFrameBench.h"
#include "bench/device/TimedHub.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TempDirectory.h"
#include "device/btle/BTLEController.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace {

using nxbench::Clock;
using nxbench::TimedHub;

struct Road {
  std::shared_ptr<BasicCommunicationObject> hub;
  std::shared_ptr<KA10LController> controller;
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::shared_ptr<TimedHub> timed;
  std::shared_ptr<KA10L> driver;
};

// A monitor connected and authenticated, its values passing through the timed hub.
Road connect() {
  platform::runProcessResets();
  platform::NotificationCenter::defaultCenter().removeAll();
  platform::RunLoop::main().resetVirtual(platform::Date::now());
  DeviceTransports::install([](std::uint8_t flag) {
    return DeviceTransports{nullptr, nullptr, BTLEController::initWithBleFlag(flag)};
  });
  Road road;
  road.controller = KA10LController::shareKA10LController();
  road.hub = BasicCommunicationObject::basicCommunicationObject();
  road.monitor = monitorsim::SimulatedKA10L::make();
  road.monitor->measurementScript().frameInterval = 0.02;
  road.monitor->measurementScript().wavePackets = 100;
  road.monitor->placeIn(ble::SimulatedAir::shared());
  road.timed = std::make_shared<TimedHub>(road.hub);
  std::static_pointer_cast<BTLEController>(road.hub->btleController())->setDelegate(road.timed);
  road.hub->startKA10L();
  platform::RunLoop::main().advanceUntil(
      [&] { return !road.controller->getAllCurrentKA10LInstace().empty(); }, 20);
  if (road.controller->getAllCurrentKA10LInstace().empty()) {
    std::fprintf(stderr, "the simulated monitor did not connect\n");
    std::exit(1);
  }
  road.driver = road.controller->getAllCurrentKA10LInstace().front();
  return road;
}

double totalFramesPerSecond = 0;
double totalLatencyMicroseconds = 0;

void BM_MeasurementStream(benchmark::State& state) {
  Road road = connect();
  long frames = 0;
  Clock::duration busy{};
  Clock::duration resultLatency{};
  long results = 0;
  for (auto _ : state) {
    road.timed->busy = {};
    road.timed->frames = 0;
    bool done = false;
    Clock::time_point resultBlock;
    road.driver->commandStartMeasure([](const platform::Value& p) { benchmark::DoNotOptimize(p); },
                                     [](const platform::Value& w) { benchmark::DoNotOptimize(w); },
                                     [](const platform::Value& w) { benchmark::DoNotOptimize(w); },
                                     [&](const platform::Value&) {
                                       // Called while the hub still handles the result frame.
                                       resultBlock = Clock::now();
                                       resultLatency += resultBlock - road.timed->lastEntered;
                                       ++results;
                                       done = true;
                                     },
                                     [&](std::int32_t) { done = true; });
    platform::RunLoop::main().advanceUntil([&] { return done; }, 30);
    if (resultBlock == Clock::time_point{}) {
      state.SkipWithError("the measurement ended without a result");
      break;
    }
    platform::RunLoop::main().advance(0.5);
    state.SetIterationTime(std::chrono::duration<double>(road.timed->busy).count());
    frames += road.timed->frames;
    busy += road.timed->busy;
  }
  const double seconds = std::chrono::duration<double>(busy).count();
  const double perSecond = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
  const double latency = results > 0 ? std::chrono::duration<double, std::micro>(resultLatency).count() /
                                           static_cast<double>(results)
                                     : 0;
  state.counters["frames_per_run"] =
      results > 0 ? static_cast<double>(frames) / static_cast<double>(results) : 0;
  state.counters["frames_per_s"] = perSecond;
  state.counters["result_latency_us"] = latency;
  totalFramesPerSecond = perSecond;
  totalLatencyMicroseconds = latency;
}

BENCHMARK(BM_MeasurementStream)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == nxbench::kDrainOption)
    return nxbench::drainPendingUploads(argv[2], argv[3], argv[4]);
  nxbench::TempDirectory data("bench-device");
  nxbench::startEnvironmentIn(data.path());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "KA10L stream through the hub: %.0f frames/s; result frame at the hub to the result block: %.1f us\n",
      totalFramesPerSecond, totalLatencyMicroseconds);
  platform::runProcessResets();
  nxbench::printResultFrameToSavedReading();
  nxbench::printHeadlessRoadPeakMemory();
  return 0;
}
