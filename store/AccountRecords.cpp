/*
 * Reads and writes the signed-in account's records: checking a sign-in against stored users,
 * copying a user into the store context, storing the locale's measurement units and glucose bounds
 * in the user defaults, and building the profile dictionary sent to the cloud. Unit choices depend
 * on isImperialLocale. Every unit write goes through writeDefault, so each one is flushed on its
 * own.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/services/StoreCloudServices.h"

namespace {

constexpr int kProfileUploadQueue = 900;

// Only the exact identifiers "en_US" and "en_CA" count as imperial, so "es_US" or "fr_CA" get
// metric units.
bool isImperialLocale() {
  std::string locale = platform::Locale::current();
  return locale == "en_US" || locale == "en_CA";
}

// Sets "IsSynchronous" before storing the value and flushes after each single write, so a run of
// calls synchronizes once per key.
void writeDefault(const char* key, platform::Value value) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setBool("IsSynchronous", true);
  defaults.set(key, std::move(value));
  defaults.synchronize();
}

}  // namespace

std::optional<platform::Date> NXUserDatabaseControllerYQ::getDateFromString(std::string_view text) {
  return platform::parseDate(text, "yyyy-MM-dd HH:mm:ss", "en_US", platform::TimeZone::device());
}

// The account name matches ignoring case and the password matches exactly; an empty name or a
// missing store context answers false without fetching.
bool NXUserDatabaseControllerYQ::isSuccessLogin(const std::string& name, const std::string& password) {
  auto context = StoreStack::shared().managedObjectContext();
  if (!context || name.empty()) return false;
  objectstore::FetchRequest request;
  request.predicate = objectstore::Predicate::equalIgnoringCase("NuvexaCloud", name) &&
                      objectstore::Predicate::equal("password", password);
  return !context->fetch<User>(request).empty();
}

// Inserts a fresh User into the store context and copies the listed eleven attributes into it. The
// passed object is not inserted itself, and attributes outside the list, such as the cloud serial
// number and birthday, stay unset. Nothing is saved here.
void NXUserDatabaseControllerYQ::addUser(const std::shared_ptr<User>& user) {
  auto context = StoreStack::shared().managedObjectContext();
  if (!user || !context) return;
  auto copy = context->insertNewObject<User>();
  for (std::size_t field : {User::kNuvexaCloud, User::kPassword, User::kName, User::kSex, User::kAge,
                            User::kHeight, User::kWeightCurrent, User::kPortraitImage, User::kUserNote,
                            User::kPlanID, User::kIsRememberPassword}) {
    copy->setAttributeValue(field, user->attributeValue(field));
  }
}

void NXUserDatabaseControllerYQ::EditUser(const std::shared_ptr<User>&) {}

// Every call overwrites "HeightUnit" with the locale's unit, replacing whatever unit was stored
// before.
std::string NXUserDatabaseControllerYQ::getHeightUnit() {
  std::string unit = isImperialLocale() ? "feet" : "cm";
  writeDefault("HeightUnit", unit);
  return unit;
}

std::string NXUserDatabaseControllerYQ::getWeightUnit() {
  std::string unit = isImperialLocale() ? "lb(s)" : "kg(s)";
  writeDefault("WeightUnit", unit);
  return unit;
}

void NXUserDatabaseControllerYQ::initializeUserDefualt() {
  bool imperial = isImperialLocale();
  // The unit keys are rewritten on every call. The glucose bounds below are filled only where the
  // stored number reads 0, so nonzero stored bounds survive.
  writeDefault("BPUnit", "mmHg");
  writeDefault("BGUnit", "mg/dl");
  writeDefault("WeightUnit", imperial ? "lb(s)" : "kg(s)");
  writeDefault("HeightUnit", imperial ? "feet" : "cm");
  writeDefault("LengthUnit", imperial ? "mile" : "km");
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const std::pair<const char*, double> glucoseBounds[] = {{"MealBeforeLow", 70},    {"MealBeforeMid", 110},
                                                          {"MealBeforeHight", 127}, {"MealAfterLow", 79},
                                                          {"MealAfterMid", 141},    {"MealAfterHight", 201}};
  for (const auto& [key, value] : glucoseBounds) {
    if (defaults.number(key) == 0) defaults.set(key, value);
  }
  defaults.synchronize();
}

// Keys whose value is null are left out, so the dictionary holds only the fields that are present.
// A null user gives an empty dictionary.
platform::Value NXUserDatabaseControllerYQ::createUploadToCloudUserInfoDicWithUser(
    const std::shared_ptr<User>& user) {
  platform::Value info = platform::Value::makeDictionary();
  if (!user) return info;
  for (const char* key : {"portraitImageTS", "cloudSerialNumber", "NuvexaCloud", "password", "name", "sex",
                          "birthday", "age", "height", "weightCurrent"}) {
    platform::Value value = user->valueForKey(key);
    if (!value.isNull()) info.set(key, std::move(value));
  }
  return info;
}

void NXUserDatabaseControllerYQ::uploadUserInfoToCloudWithUser(const std::shared_ptr<User>& user) {
  if (auto cloud = StoreCloudServices::installed())
    cloud->cloudCommandUserUploadInfo(createUploadToCloudUserInfoDicWithUser(user), kProfileUploadQueue);
}
