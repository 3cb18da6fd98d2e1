#include "common/notifications/AccountNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/Portraits.h"
#include "store/services/StoreAccountPrompts.h"

namespace {

bool isPresent(const platform::Value& profile, const char* key) {
  return !profile[key].isNull();
}

// The portrait of a merged profile: decodable bytes replace the portrait; otherwise an account without one
// gets the default. The time stamp follows the profile whenever it carries a portrait at all.
void mergePortrait(User& user, const platform::Value& profile) {
  const platform::Value* portrait = profile.find("portraitImage");
  if (!portrait) {
    if (!user.portraitImage()) user.setPortraitImage(portraits::defaultPortraitPng(true));
    return;
  }
  bool decodes = portrait->isData() && ui::Image::fromData(portrait->data()) != nullptr;
  if (decodes) {
    user.setPortraitImage(portrait->data());
  } else if (!user.portraitImage()) {
    user.setPortraitImage(portraits::defaultPortraitPng(false));
  }
  user.setValue(profile["portraitImageTS"], "portraitImageTS");
}

}  // namespace

void NXUserDatabaseControllerYQ::updateDatasOfCloudDatas(const platform::Value& profile) {
  auto user = getCurrentUser();
  std::int64_t profileNumber = profile["cloudSerialNumber"].integerValue();
  std::int64_t storedNumber = user ? user->cloudSerialNumber().value_or(0) : 0;
  const platform::Value& cloudName = profile["NuvexaID"];

  // The same login name under another number: the account was deleted and made again on the cloud.
  if (user && storedNumber != profileNumber && cloudName.isString() &&
      user->NuvexaCloud() == cloudName.string()) {
    if (auto prompts = StoreAccountPrompts::installed())
      prompts->disposeDeleteUserCallBackMessageErrorID("209", profileNumber, storedNumber);
  }

  const platform::Value& name = profile["name"];
  bool complete = !name.isNull() && name.stringValue() != "No Name" && isPresent(profile, "birthday") &&
                  isPresent(profile, "height") && isPresent(profile, "weightCurrent");
  if (!complete || !user || !isNormalUser() || storedNumber != profileNumber) return;

  mergePortrait(*user, profile);
  // A missing key empties its field, except "age", which the cloud's profile never carries: emptying it
  // would wipe the age at every download.
  for (const char* key : {"cloudSerialNumber", "name", "sex", "height", "weightCurrent", "birthday"})
    user->setValue(profile[key], key);
  if (const platform::Value* age = profile.find("age")) user->setValue(*age, "age");

  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kNXCloudUserImageNotification, classObject());
  center.post(kRefreshUserImageAndNameNotification);
}
