#pragma once
// Device management over the real device layer: a simulated KA10L in range of the simulated radio, the hub
// and the driver owner made as start-up makes them, and the binding the measuring screen keeps on a
// connection (its serial number, name, firmware, the address searches connect to and the connection flag),
// kept here too for the connections a test makes before the home screen and its measuring page are shown.

#include <memory>
#include <string>
#include <vector>

#include "app/devices/NXDeviceManagerViewController.h"
#include "app/startup/DeviceStartup.h"
#include "common/defaults/BoundMonitorDefaults.h"
#include "common/notifications/MonitorNotifications.h"
#include "device/btle/BTLEController.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/settings/MePagesFixture.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace settingstest {

class DeviceManagementFixture : public MePagesFixture {
 protected:
  void SetUp() override {
    MePagesFixture::SetUp();
    keepAccount("13800000000");
    controller = createDeviceCommunication();
    hub = BasicCommunicationObject::basicCommunicationObject();
    monitor = monitorsim::SimulatedKA10L::make();
    monitor->setBatteryLevel(57);
    monitor->placeIn(ble::SimulatedAir::shared());
    keepBindingAsTheMeasuringScreenDoes();
  }

  // Searches and runs the clock until the monitor is connected and bound (false when it is not in 10 s).
  bool connectMonitor() {
    hub->startKA10L();
    return platform::RunLoop::main().advanceUntil([this] { return defaultsText(kBPConnectFlagKey) == "YES"; },
                                                  10);
  }
  std::shared_ptr<NXDeviceManagerViewController> openDeviceList() {
    showMePage();
    driver.tapText("我的设备");
    driver.settle();
    return std::dynamic_pointer_cast<NXDeviceManagerViewController>(topScreen());
  }
  std::string defaultsText(const char* key) const {
    return platform::UserDefaults::standard().string(key).value_or("<missing>");
  }

  std::shared_ptr<KA10LController> controller;
  std::shared_ptr<BasicCommunicationObject> hub;
  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
  std::vector<std::string> connections;
  int stopRequests = 0;

 private:
  void keepBindingAsTheMeasuringScreenDoes() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kDeviceConnectNotification, [this](const platform::Notification& n) {
      platform::UserDefaults& defaults = platform::UserDefaults::standard();
      connections.push_back(n.userInfo[kSerialNumberKey].stringValue());
      defaults.setString(kBPConnectFlagKey, "YES");
      if (defaults.string(kKA10LSerialNubKey).value_or("").empty()) {
        const std::string serial = n.userInfo[kSerialNumberKey].stringValue();
        defaults.setString(kKA10LSerialNubKey, serial);
        defaults.setString(kKA10LSerialNumberKey, serial);
        defaults.setString(kKA10LDeviceNameKey, n.userInfo[kDeviceNameKey].stringValue());
        defaults.setString(kKA10LFirmwareVersionKey, n.userInfo[kFirmwareVersionKey].stringValue());
      }
      platform::NotificationCenter::defaultCenter().post(kRefreshKA10LConnectStateNotification);
    });
    center.addObserver(this, kDeviceDisconnectNotification, [](const platform::Notification&) {
      platform::UserDefaults::standard().setString(kBPConnectFlagKey, "NO");
      platform::NotificationCenter::defaultCenter().post(kRefreshKA10LConnectStateNotification);
    });
    center.addObserver(this, kStopConnectedBPNotification, [this](const platform::Notification&) {
      ++stopRequests;
      platform::UserDefaults::standard().setString(kBPConnectFlagKey, "NO");
      hub->btleController()->cancelAllDevice();
    });
  }
};

}  // namespace settingstest
