/*
 * Writes the signed-in account from the login record that the shell services provide into a User
 * row. addOneUser and AddOneUser both end in storeSignedInUser. It reuses the row with that
 * account name or inserts one, fills it, makes it current and saves, then applies the record's
 * height and weight units.
 */
#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "store/NXCommDataController.h"
#include "store/NXLoginUserDatabaseControll.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/services/StoreShellServices.h"

namespace {

platform::Value loginRecord() {
  auto shell = StoreShellServices::installed();
  return shell ? shell->loginUserInfoDic() : platform::Value();
}

// Null becomes empty text, and below, null numbers become 0, so these required fields never stay
// null.
platform::Value textOrEmpty(const platform::Value& value) {
  return value.isNull() ? platform::Value("") : value;
}

platform::Value numberOrZero(const platform::Value& value) {
  return value.isNull() ? platform::Value(0) : value;
}

// Fills the User from the sign-in record, makes it current, saves and takes over the record's units.
void storeSignedInUser(const platform::Value& login, const platform::Value& cloudSerialNumber) {
  const platform::Value& profile = login["UserInfoDic"];
  const platform::Value& options = login["nonRequiredUserInfo"];
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return;
  // Reuses the row whose account name matches ignoring case; otherwise inserts a new one.
  auto user = NXUserDatabaseControllerYQ::getOneUser(login["NuvexaCloud"].stringValue());
  if (!user) user = context->insertNewObject<User>();
  user->setValue(profile["portraitImage"], "portraitImage");
  user->setValue(profile["portraitImageTS"], "portraitImageTS");
  user->setValue(textOrEmpty(login["NuvexaCloud"]), "NuvexaCloud");
  user->setValue(textOrEmpty(login["password"]), "password");
  user->setValue(cloudSerialNumber, "cloudSerialNumber");
  user->setValue(textOrEmpty(profile["name"]), "name");
  for (const char* key : {"sex", "age", "height", "weightCurrent"})
    user->setValue(numberOrZero(profile[key]), key);
  user->setValue(profile["birthday"], "birthday");
  const platform::Value& remember = options["isRememberPassword"];
  // An absent remember flag means remember. The note is wrapped as {"UserNote": text}.
  user->setIsRememberPassword(remember.isNull() ? true : remember.boolValue());
  platform::Value note = options["userNote"].isNull() ? platform::Value("") : options["userNote"];
  user->setUserNote(platform::Value::makeDictionary({{"UserNote", note}}));
  // The user is made current before the save, so the current-user key is set even if the save
  // fails.
  NXUserDatabaseControllerYQ::setCurrentUser(user->NuvexaCloud().value_or(""));
  NXCommDataController::saveDataToCoredataLock(context);
  // Units are taken over only when given as non-empty text, after the save.
  const platform::Value& heightUnit = profile["heightUnit"];
  if (heightUnit.isString() && !heightUnit.string().empty())
    NXCommUnitClass::changHeightUnit(heightUnit.string());
  const platform::Value& weightUnit = profile["weightUnit"];
  if (weightUnit.isString() && !weightUnit.string().empty())
    NXCommUnitClass::changWeightUnit(weightUnit.string());
}

}  // namespace

// Takes the account name and password from inside the "UserInfoDic" profile rather than from the
// record's top level, and uses the given number as the cloud serial number.
void NXLoginUserDatabaseControll::addOneUser(std::int64_t cloudSerialNumber) {
  platform::Value login = loginRecord();
  const platform::Value& profile = login["UserInfoDic"];
  platform::Value names = platform::Value::makeDictionary(
      {{"NuvexaCloud", profile["NuvexaCloud"]}, {"password", profile["password"]}});
  names.set("UserInfoDic", profile);
  names.set("nonRequiredUserInfo", login["nonRequiredUserInfo"]);
  storeSignedInUser(names, platform::Value(cloudSerialNumber));
}

void NXLoginUserDatabaseControll::AddOneUser() {
  platform::Value login = loginRecord();
  // The cloud serial number comes from the record's own "cloudSerialNumber" field.
  storeSignedInUser(login, login["cloudSerialNumber"]);
}

// Always inserts a new row, even when the name already exists, and stores "OrderID" as its cloud
// serial number.
void NXLoginUserDatabaseControll::addCloudNameAndPWD() {
  platform::Value login = loginRecord();
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return;
  auto user = context->insertNewObject<User>();
  user->setValue(login["NuvexaCloud"], "NuvexaCloud");
  user->setValue(login["password"], "password");
  user->setValue(login["OrderID"], "cloudSerialNumber");
  NXCommDataController::saveDataToCoredataLock(context);
}

std::shared_ptr<User> NXLoginUserDatabaseControll::obtainUser(const std::string& name) {
  auto context = StoreStack::shared().managedObjectContext();
  if (!context) return nullptr;
  objectstore::FetchRequest request;
  // Matches the account name with exact case, unlike getOneUser.
  request.predicate = objectstore::Predicate::equal("NuvexaCloud", name);
  auto users = context->fetch<User>(request);
  return users.empty() ? nullptr : users.front();
}

// Counts calendar years only: a birthday late last year gives 1, and a birth year after the
// current year gives 0.
int NXLoginUserDatabaseControll::getAge(std::optional<platform::Date> birthday) {
  if (!birthday) return 0;
  int born = platform::Value(NXCommDateClass::getSystemYearOfDate(*birthday)).intValue();
  int now = platform::Value(NXCommDateClass::getSystemYearOfDate(platform::Date::now())).intValue();
  return born > now ? 0 : now - born;
}

void NXLoginUserDatabaseControll::updateEmailAndPRO() {}

void NXLoginUserDatabaseControll::updateCurrentUser(const platform::Value&) {}
