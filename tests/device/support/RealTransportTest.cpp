#include "tests/device/support/RealTransportTest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace devicetest {

namespace {
constexpr double kRealWaitLimit = 5.0;
}

void RealTransportTest::startHub(std::shared_ptr<AccessoryTransport> accessory,
                                 std::shared_ptr<WifiTransport> wifi) {
  DeviceTransports::install([accessory, wifi](std::uint8_t) {
    return DeviceTransports{accessory, wifi, nullptr};
  });
  hub_ = BasicCommunicationObject::basicCommunicationObject();
}

double RealTransportTest::now() const {
  return platform::RunLoop::main().now();
}

void RealTransportTest::record(const std::string& name) {
  auto log = posted_;
  platform::NotificationCenter::defaultCenter().addObserver(
      &observerTag_, name, [log](const platform::Notification& n) {
        log->push_back(Posted{platform::RunLoop::main().now(), n.name, n.object, n.userInfo});
      });
}

std::vector<Posted> RealTransportTest::posted(const std::string& name) const {
  std::vector<Posted> found;
  for (const Posted& p : *posted_) {
    if (p.name == name) found.push_back(p);
  }
  return found;
}

bool RealTransportTest::waitFor(const std::function<bool()>& done) {
  return platform::RunLoop::main().runUntil(done, kRealWaitLimit);
}

}  // namespace devicetest
