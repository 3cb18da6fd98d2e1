/*
 * Configures the shared NXCloud4CoreClass facade at start-up and offers three name checks.
 * setCloudModel sets the fixed configuration, the data delegate and the account or guest mode
 * first, and issues the upload command only after that.
 */
#include "Cloud4Function/bootstrap/CloudMode.h"

#include <algorithm>
#include <cctype>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/datadelegate/NXDownloadDataManageClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/LikePattern.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/UserDefaults.h"
#include "store/model/User.h"

namespace {

constexpr int kDownloadMode = 2;
constexpr int kAppBloodPressure = 6;
constexpr int kShippingServerType = 8;

bool isGuestName(std::string name) {
  // Lower-cases through unsigned char, which keeps std::tolower defined for negative chars.
  // "Guest" and "GUEST" both match.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "guest";
}

}  // namespace

void CloudMode::setCloudModel(int serverType, const std::shared_ptr<User>& user) {
  std::shared_ptr<NXCloud4CoreClass> facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithDownloadMode(kDownloadMode);
  facade->setConfigureInfoWithApp(kAppBloodPressure);
  // A shipping build always uses server type 8 and ignores serverType.
  facade->setConfigureInfoWithServerType(Cloud4CommonToolClass::isShippingApplication() ? kShippingServerType
                                                                                        : serverType);
  std::shared_ptr<NXDownloadDataManageClass> dataDelegate = NXDownloadDataManageClass::getInstance();
  facade->cloudInstanceDelegate = dataDelegate;
  facade->cloudEqualSyncDelegate = dataDelegate;
  // With a null user no account or guest mode is set, but the upload command below still runs.
  if (user) {
    if (isGuestName(user->name().value_or(""))) {
      facade->setConfigureInfoWithGuestUser();
    } else {
      std::optional<std::int64_t> id = user->cloudSerialNumber();
      facade->setConfigureInfoWithUserName(user->NuvexaCloud().value_or(""), user->password().value_or(""),
                                           id ? std::to_string(*id) : "");
    }
  }
  facade->cloudCommandUploadUserDataWithType(kCloudDataTypeBloodPressure);
}

bool CloudMode::checkOnSellDeviceWithDeviceName(const std::string& deviceType) {
  platform::Value onSale = platform::UserDefaults::standard().object("OnSellDevice");
  // Only the first entry whose type matches decides: if it has another status the result is false,
  // even when a later entry has status 1. No match also gives false.
  for (const platform::Value& entry : onSale.array())
    if (platform::matchesLikePattern(entry["DeviceType"].stringValue(), deviceType))
      return entry["Status"].integerValue() == 1;
  return false;
}

bool CloudMode::isValidateThirdUserFormatter(const std::string& text) {
  return platform::regexMatchesEntirely(R"(^\w+@\w+$)", text);
}

bool CloudMode::isValidateEmail(const std::string& text) {
  return Cloud4CommonToolClass::isValidateEmail(text);
}
