/*
 * Builds the cloud's profile record for one user from values the caller passes one by one. Most
 * values are copied only when they are not null. Nation, Language and TimeZone always come from
 * Cloud4CommonToolClass. Birthday, Email and Logo are always set, with a fallback when the given
 * value does not fit.
 */
#include <array>
#include <utility>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/records/PortraitText.h"
#include "Cloud4Function/actionlog/records/RecordBuilder.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "common/dates/Birthdays.h"

namespace {

// Further profile fields: the cloud's key and the key of the caller's otherInfo dictionary.
constexpr std::array<std::pair<const char*, const char*>, 9> kOtherInfoFields = {{
    {"FirstName", "firstName"},
    {"LastName", "lastName"},
    {"Ethnicity", "ethnicity"},
    {"ZipCode", "zipCode"},
    {"Affiliation", "affiliation"},
    {"Mobile", "mobile"},
    {"TakeMedicine", "takeMedicine"},
    {"MedicalHistory", "medicalHistory"},
    {"InsulinExamine", "insulinExamine"},
}};

void setPresent(platform::Dictionary& record, const char* key, const platform::Value& value) {
  // A null value leaves the key out rather than writing a null; a key already there is replaced.
  if (!value.isNull()) record.insert_or_assign(key, value);
}

}  // namespace

std::optional<platform::Value> Cloud4GenerateLogClass::produceUserLogWithID(
    const platform::Value& ID, const platform::Value& birthday, const platform::Value& email,
    const platform::Value& gender, const platform::Value& isSporter, const platform::Value& name,
    const platform::Value& weight, const platform::Value& height, const platform::Value& useCloud,
    const platform::Value& ts, const platform::Value& imageData, const platform::Value& imageTimeStamp,
    const platform::Value& activityLevel, const platform::Value& otherInfo) const {
  // Name is the only value without which no record is made at all.
  if (name.isNull()) return std::nullopt;

  platform::Dictionary logo;
  // Data is an empty string unless imageData is non-empty data, so the Logo dictionary always
  // holds it.
  logo.insert_or_assign("Data",
                        imageData.isData() && !imageData.empty() ? portraitText(imageData.data()) : "");
  setPresent(logo, "TS", imageTimeStamp);

  platform::Dictionary record;
  setPresent(record, "ID", ID);
  setPresent(record, "Gender", gender);
  // Any nonzero number is sent as 1, so an IsSporter of 2 becomes 1 and 0 stays 0.
  if (!isSporter.isNull()) record.insert_or_assign("IsSporter", isSporter.intValue() == 0 ? 0 : 1);
  record.insert_or_assign("Name", name);
  setPresent(record, "Weight", weight);
  if (!height.isNull()) record.insert_or_assign("Height", height.integerValue());
  setPresent(record, "UseCloud", useCloud);
  record.insert_or_assign("Nation", Cloud4CommonToolClass::getNation());
  record.insert_or_assign("Language", Cloud4CommonToolClass::getLanguage());
  setPresent(record, "TS", ts);
  record.insert_or_assign("Logo", std::move(logo));
  // A date goes through birthdays::sentToCloud before it is counted in whole seconds, and any
  // other value is counted as given. When no count comes of it, the current time stands in.
  std::optional<std::int64_t> born = wholeSecondsSince1970(
      birthday.isDate() ? platform::Value(birthdays::sentToCloud(birthday.date())) : birthday);
  record.insert_or_assign("Birthday", born ? *born : *wholeSecondsSince1970(platform::Date::now()));
  // Anything but an array, null included, becomes an empty array.
  record.insert_or_assign("Email", email.isArray() ? email : platform::Value::makeArray());
  setPresent(record, "ActivityLevel", activityLevel);
  // Each of the nine otherInfo keys is looked up and written under its cloud name only when the
  // lookup is not null.
  for (const auto& [cloudKey, localKey] : kOtherInfoFields) setPresent(record, cloudKey, otherInfo[localKey]);
  record.insert_or_assign("TimeZone", Cloud4CommonToolClass::getTimeZone());
  return platform::Value(std::move(record));
}
