#pragma once
// A device of the maker on an accessory session: it plugs into the simulated accessories with its identity
// and protocol strings, and speaks the device protocol through a SimulatedDevice on every session the phone
// opens. It records every byte the phone writes (the keep-alive frame included, which the protocol reader
// drops) with the virtual time it arrived.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessory/Accessory.h"
#include "platform/accessory/AccessoryEndpoint.h"
#include "platform/accessory/SessionChannel.h"
#include "tools/monitor-sim/SimulatedDevice.h"

namespace monitorsim {

struct BytesFromPhone {
  double time = 0;
  platform::Data bytes;
};

class SimulatedAccessoryDevice : public accessory::AccessoryEndpoint,
                                 public std::enable_shared_from_this<SimulatedAccessoryDevice> {
 public:
  // `settings.link` is taken as an accessory session.
  static std::shared_ptr<SimulatedAccessoryDevice> make(accessory::AccessoryInfo info,
                                                        DeviceSettings settings);

  // Plugs in; answers the connection ID. `window` is how many written bytes it holds before the phone waits.
  int plugIn(std::size_t window = accessory::SessionChannel::kDefaultWindow);
  // Unplugs (also what the device's own disconnect() does).
  void unplug();
  int connectionID() const { return connectionID_; }

  SimulatedDevice& device() { return device_; }
  // A device that stops reading lets the phone's bytes pile up.
  void setReading(bool reading);
  void setRefusesSessions(bool refuses) { refusesSessions_ = refuses; }

  const std::vector<BytesFromPhone>& bytesFromPhone() const { return bytesFromPhone_; }
  // The protocol strings of the sessions the phone opened, in order.
  const std::vector<std::string>& sessionProtocols() const { return sessionProtocols_; }
  bool hasOpenSession() const { return channel_ && !channel_->isClosed(); }

  bool sessionOpened(const std::string& protocolString,
                     std::shared_ptr<accessory::SessionChannel> channel) override;

 private:
  SimulatedAccessoryDevice(accessory::AccessoryInfo info, DeviceSettings settings);

  accessory::AccessoryInfo info_;
  SimulatedDevice device_;
  int connectionID_ = 0;
  bool refusesSessions_ = false;
  bool reading_ = true;
  std::shared_ptr<accessory::SessionChannel> channel_;
  std::vector<BytesFromPhone> bytesFromPhone_;
  std::vector<std::string> sessionProtocols_;
};

}  // namespace monitorsim
