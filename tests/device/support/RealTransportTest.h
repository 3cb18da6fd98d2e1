#pragma once
// A fresh hub per test behind the application's own accessory and Wi-Fi transports: simulated accessories
// on one side, UDP on 127.0.0.1 on the other, every device notification recorded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/hub/BasicCommunicationObject.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tests/support/TestEnvironment.h"

namespace devicetest {

class RealTransportTest : public nxtest::TestEnvironment {
 protected:
  // Makes the hub with these transports (either may be null); its clock starts now.
  void startHub(std::shared_ptr<AccessoryTransport> accessory, std::shared_ptr<WifiTransport> wifi);
  double now() const;
  // Records every later notification of that name.
  void record(const std::string& name);
  std::vector<Posted> posted(const std::string& name) const;
  // Runs the main queue while waiting on its sockets, the virtual clock standing still, until `done`
  // answers true or 5 s of real time pass.
  static bool waitFor(const std::function<bool()>& done);

  std::shared_ptr<BasicCommunicationObject> hub_;

 private:
  std::shared_ptr<std::vector<Posted>> posted_ = std::make_shared<std::vector<Posted>>();
  int observerTag_ = 0;
};

}  // namespace devicetest
