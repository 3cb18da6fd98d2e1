#pragma once
// A fresh hub per test behind the application's own accessory and Wi-Fi transports: simulated accessories
// on one side, UDP on 127.0.0.1 on the other, every device notification recorded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/hub/BasicCommunicationObject.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tests/device/support/RecordedNotifications.h"
#include "tests/support/TestEnvironment.h"

namespace devicetest {

class RealTransportTest : public nxtest::TestEnvironment, public RecordedNotifications {
 protected:
  // Makes the hub with these transports (either may be null); its clock starts now.
  void startHub(std::shared_ptr<AccessoryTransport> accessory, std::shared_ptr<WifiTransport> wifi);
  // Runs the main queue while waiting on its sockets, the virtual clock standing still, until `done`
  // answers true or 5 s of real time pass.
  static bool waitFor(const std::function<bool()>& done);

  std::shared_ptr<BasicCommunicationObject> hub_;
};

}  // namespace devicetest
