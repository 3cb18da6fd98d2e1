/*
 * Converts a cloud account record into the local profile dictionary. Listed keys pass across under
 * their local names only when present and not null. ID becomes an integer cloudSerialNumber, a
 * null Email becomes an empty list, Name loses its "(null)" marks, and Birthday is kept only when
 * the cloud value reads as a birthday.
 */
#include <cctype>
#include <cmath>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/dates/Birthdays.h"

namespace {

// The cloud record's keys that pass to the local profile unchanged, by local key.
constexpr std::pair<const char*, const char*> kCopiedKeys[] = {
    {"useCloud", "UseCloud"},
    {"sex", "Gender"},
    {"isAthlete", "IsSporter"},
    {"weightCurrent", "Weight"},
    {"height", "Height"},
    {"NuvexaID", "NuvexaID"},
    {"activityLevel", "ActivityLevel"},
    {"firstName", "FirstName"},
    {"lastName", "LastName"},
    {"ethnicity", "Ethnicity"},
    {"zipCode", "ZipCode"},
    {"affiliation", "Affiliation"},
    {"trainers", "Trainers"},
    {"isVUDUser", "IsVUDUser"},
    {"mobile", "Mobile"},
    {"takeMedicine", "TakeMedicine"},
    {"medicalHistory", "MedicalHistory"},
    {"insulinExamine", "InsulinExamine"},
};

// Removes the mark in any letter case, for example "Ann(NULL)" becomes "Ann". The position does
// not advance after an erase, so "(null)(null)x" becomes "x".
std::string withoutNullMarks(std::string name) {
  constexpr std::string_view kMark = "(null)";
  for (std::size_t at = 0; at + kMark.size() <= name.size();) {
    bool matches = true;
    for (std::size_t i = 0; i < kMark.size() && matches; ++i)
      matches = std::tolower(static_cast<unsigned char>(name[at + i])) == kMark[i];
    if (matches) {
      name.erase(at, kMark.size());
    } else {
      ++at;
    }
  }
  return name;
}

}  // namespace

platform::Value NXCloud4CoreClass::getTotalUserInfoFromCloudInfo(const Value& cloudInfo) {
  Value profile = Value::makeDictionary();
  auto present = [&](const char* key) -> const Value* {
    const Value* value = cloudInfo.find(key);
    return value && !value->isNull() ? value : nullptr;
  };
  for (const auto& [local, cloud] : kCopiedKeys)
    if (const Value* value = present(cloud)) profile.set(local, *value);
  if (const Value* id = present("ID")) profile.set("cloudSerialNumber", id->integerValue());
  // An Email key that is present but null is stored as an empty list, while an absent key sets
  // nothing.
  if (const Value* email = cloudInfo.find("Email"))
    profile.set("shareToMail", email->isNull() ? Value::makeArray() : *email);
  if (const Value* name = present("Name")) profile.set("name", withoutNullMarks(name->stringValue()));
  if (const Value* birthday = present("Birthday")) {
    double seconds = birthday->doubleValue();
    // Fractional seconds are cut off before the date is made.
    if (birthdays::cloudReadsAsBirthday(seconds))
      profile.set("birthday", platform::Date::fromSeconds(std::trunc(seconds)));
  }
  return profile;
}
