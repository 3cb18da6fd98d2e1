// Small reports to the cloud whose answers nobody waits for: the pushes were seen, the phone's device
// facts, a page visit; and the phone's own identifier they carry.

#include "platform/foundation/Crypto.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/statistics/StatisticsService.h"
#include "store/CurrentPerson.h"
#include "store/NXCommDataController.h"
#include "store/location/CCLocationManager.h"
#include "store/services/ObjectText.h"
#include "store/services/StoreServiceOperations.h"

namespace {

using platform::Value;

constexpr int kPushRecordQueueNub = 33;
constexpr int kDeviceInfoQueueNub = 1;
constexpr int kPageVisitQueueNub = 12;
constexpr int kPlainForm = 8;
// The application version these records report.
constexpr char kRecordedAppVersion[] = "1.1.2";

void ignore(const Value&) {}

// A float as the phone's number formatting writes it: the shortest text that reads back the same float.
std::string floatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string NXCommDataController::getPhoneGuid() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (auto kept = defaults.string("PhoneUUID")) return *kept;
  std::string made = platform::uuidString();
  defaults.setString("PhoneUUID", made);
  defaults.synchronize();
  return made;
}

void NXCommDataController::clearBadgeNumber() {
  CurrentPerson person = CurrentPerson::resolve();
  auto cloud = StoreServiceOperations::installed();
  if (!person.user || !cloud) return;
  std::optional<std::int64_t> seenBy =
      person.member ? person.member->memberCloudSerialNumber() : person.user->cloudSerialNumber();
  Value message = Value::makeDictionary(
      {{"UserID", objectText(seenBy)}, {"Token", getCurrentUserUN(kPlainForm)}, {"OS", "0"}});
  cloud->cloudCommandPushRecordClearedUserName(person.user->NuvexaCloud().value_or(""),
                                               objectText(person.user->cloudSerialNumber()), message, ignore,
                                               ignore, Value(kPushRecordQueueNub));
}

void NXCommDataController::uploadDeviceInfo() {
  std::shared_ptr<User> holder = CurrentPerson::resolve().user;
  CCLocationManager::shareLocation()->getCity([holder](const std::optional<std::string>&) {
    auto cloud = StoreServiceOperations::installed();
    // The city can come after the account holder signed out: the facts go up only for the one signed in.
    if (!holder || !cloud || holder != CurrentPerson::resolve().user) return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    platform::DeviceFacts device = platform::DeviceFacts::current();
    Value record = Value::makeDictionary({
        {"UID", objectText(holder->cloudSerialNumber())},
        {"AppVer", kRecordedAppVersion},
        {"Lo", static_cast<float>(defaults.number("CCLastLongitude"))},
        {"La", static_cast<float>(defaults.number("CCLastLatitude"))},
        {"DevId", statistics::StatisticsService::shared().deviceIdentifier()},
        {"DevType", device.model},
        {"OS", floatText(static_cast<float>(device.systemVersionNumber()))},
        {"UI", ""},
        {"City", objectText(defaults.string("CCLastCity"))},
    });
    cloud->cloudCommandUserDeviceInformationUploadedWithUserName(
        holder->NuvexaCloud().value_or(""), objectText(holder->cloudSerialNumber()), record, ignore, ignore,
        Value(kDeviceInfoQueueNub));
  });
}

void NXCommDataController::uploadPageRemainTime(const Value& page) {
  CurrentPerson person = CurrentPerson::resolve();
  auto cloud = StoreServiceOperations::installed();
  if (!person.user || !cloud) return;
  // A member is named by number: the request's user name travels in the clear, where a token must never go.
  const std::string number = objectText(person.cloudUserNumber());
  const std::string name = person.member ? number : person.user->NuvexaCloud().value_or("");
  cloud->cloudCOmmandPageRemainTimeWithUserName(
      name, number, page, [](bool) {}, [](const std::string&) {}, Value(kPageVisitQueueNub));
}
