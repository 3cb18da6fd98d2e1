/*
 * Installed at start-up as the smart-home library's binding service. Each bind builds one record
 * from the device and token and sends it through the cloud core's monitor bind call for the
 * current user. The verify code is ignored. Success and failure both report to one finished
 * handler, shared between the two callbacks.
 */
#include "app/wifi/WifiMonitorBinding.h"

#include <cmath>
#include <memory>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/startup/StartupServices.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

// The queue number the bind is sent with.
constexpr int kBindQueue = 3;

const StartupServicesRegistration kWifiMonitorBinding([] {
  smarthome::DeviceBindingService::install(std::make_shared<WifiMonitorBinding>());
});

}  // namespace

void WifiMonitorBinding::bindDevice(const smarthome::SmartHomeDevice& device, const std::string& token,
                                    const std::optional<std::string>& /*verifyCode*/, Finished finished) {
  // With no signed-in user, the account and the user ID are empty strings. A user without a cloud
  // serial number gives "0".
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  const std::string account = holder ? holder->NuvexaCloud().value_or("") : "";
  const std::string userID = holder ? std::to_string(holder->cloudSerialNumber().value_or(0)) : "";
  const auto seconds =
      static_cast<std::int64_t>(std::floor(platform::RunLoop::main().wallNow().secondsSince1970));
  platform::Value record = platform::Value::makeDictionary(
      {{"MAC", device.did}, {"Model", device.model}, {"TS", seconds}, {"Token", token}});
  auto shared = std::make_shared<Finished>(std::move(finished));
  NXCloud4CoreClass::getCloudCoreClassInstance()->DVXBPMBindDeviceWithUserEmail(
      account, userID, platform::Value::makeArray({record}),
      [shared](const platform::Value&) { (*shared)(true); },
      [shared](const std::string&) { (*shared)(false); }, platform::Value(kBindQueue));
}
