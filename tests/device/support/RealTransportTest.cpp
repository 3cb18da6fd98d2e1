#include "tests/device/support/RealTransportTest.h"

#include "platform/foundation/RunLoop.h"

namespace devicetest {

namespace {
// Only what never comes reaches the limit of a real-time wait; a busy machine comes well within it.
constexpr double kRealWaitLimit = 60.0;
}  // namespace

void RealTransportTest::startHub(std::shared_ptr<AccessoryTransport> accessory,
                                 std::shared_ptr<WifiTransport> wifi) {
  DeviceTransports::install([accessory, wifi](std::uint8_t) {
    return DeviceTransports{accessory, wifi, nullptr};
  });
  hub_ = BasicCommunicationObject::basicCommunicationObject();
}

bool RealTransportTest::waitFor(const std::function<bool()>& done) {
  return platform::RunLoop::main().runUntil(done, kRealWaitLimit);
}

}  // namespace devicetest
