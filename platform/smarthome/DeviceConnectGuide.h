#pragma once
// The smart-home library's device connect guide: its own screens ask for the home Wi-Fi network's name and
// password, find the new device's access point (its name must begin with the prefix the caller set), hand
// the device the network, and report the device once it joined. Main thread only; the delegate hears every
// step on the main run loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/smarthome/SmartHomeDevice.h"

namespace ui {
class ViewController;
}

namespace smarthome {

class DeviceConnectGuide;
class ConnectGuidePage;

class DeviceConnectGuideDelegate {
 public:
  virtual ~DeviceConnectGuideDelegate() = default;
  virtual void connectGuideDidShow(DeviceConnectGuide& /*guide*/) {}
  virtual void connectGuideDidClose(DeviceConnectGuide& /*guide*/) {}
  virtual void connectGuideDidFinish(DeviceConnectGuide& /*guide*/, const std::string& /*ssid*/,
                                     const std::string& /*password*/,
                                     const std::vector<SmartHomeDevice>& /*devices*/) {}
  virtual void connectGuideDidFail(DeviceConnectGuide& /*guide*/, SmartHomeError /*error*/) {}
};

class DeviceConnectGuide : public std::enable_shared_from_this<DeviceConnectGuide> {
 public:
  void setDelegate(std::weak_ptr<DeviceConnectGuideDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDeviceApPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  const std::string& deviceApPrefix() const { return prefix_; }
  // Shows the guide's screens over `presenter`.
  void presentFrom(ui::ViewController& presenter);

  // The guide's screens: the person asked to connect, or closed the guide.
  void connect(const std::string& ssid, const std::string& password);
  void close();

 private:
  void joinDevice(const std::string& ssid, const std::string& password, const platform::Value& identity);
  void finish(const std::string& ssid, const std::string& password, const SmartHomeDevice& device);
  void fail(SmartHomeError error);
  void dismiss();

  std::weak_ptr<DeviceConnectGuideDelegate> delegate_;
  std::string prefix_;
  std::weak_ptr<ConnectGuidePage> page_;
};

}  // namespace smarthome
