/*
 * Turns the editor's stored numbers into wheel rows and field texts and back, and builds the
 * member record sent for the account's own profile. A stored weight becomes digit rows read off
 * its one-decimal text. weightRowsInColumn narrows later columns so no pick passes 160.0, and
 * weightChoice rebuilds the number from the rows. Times go into the record as floored whole
 * seconds.
 */
#include "User/edit/ProfileEditorValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/dates/Birthdays.h"
#include "platform/foundation/NumberText.h"

namespace profile_editor {
namespace {

// Rounds to one decimal by printf rules, e.g. 72.46 gives "72.5".
std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// Only hundreds row 1 narrows anything: tens then offers rows 0 to 6, units only row 0 once tens
// is 6, and tenths only row 0 once units is 0 as well. The highest reading is therefore 160.0.
int weightRowsInColumn(int column, const WeightRows& selected) {
  bool hundred = selected[kHundreds] == 1;
  switch (column) {
    case kHundreds:
      return 2;
    case kTens:
      return hundred ? 7 : 10;
    case kUnits:
      return hundred && selected[kTens] == 6 ? 1 : 10;
    case kTenths:
      return hundred && selected[kTens] == 6 && selected[kUnits] == 0 ? 1 : 10;
    default:
      return 1;
  }
}

WeightRows weightRowsFor(double kilograms) {
  std::string text = oneDecimal(std::clamp(kilograms, 0.0, kHeaviest));
  // Pads to five characters so each digit sits at its column's index: 72.5 becomes "072.5", giving
  // rows 0, 7, 2 and 5 for hundreds, tens, units and tenths.
  text.insert(0, 5 - std::min<std::size_t>(text.size(), 5), '0');
  WeightRows rows{};
  for (int column : {kHundreds, kTens, kUnits, kTenths})
    rows[column] = text[static_cast<std::size_t>(column)] - '0';
  return rows;
}

WeightChoice weightChoice(const WeightRows& selected) {
  // Under hundreds 1, a tens row above 6 left from before a reload counts as 6.
  int tens = selected[kHundreds] == 1 ? std::min(selected[kTens], 6) : selected[kTens];
  char digits[32];
  std::snprintf(digits, sizeof digits, "%d%d%d.%d", selected[kHundreds], tens, selected[kUnits],
                selected[kTenths]);
  std::string text = digits;
  // Up to three leading zeros are dropped: rows 0, 0, 5 and 3 give "005.3", then "5.3".
  for (int dropped = 0; dropped < 3 && text.starts_with('0'); ++dropped) text.erase(0, 1);
  double kilograms = std::stod(text);
  // Rows such as 1, 6, 5 and 0 give 165.0, which is replaced by 160.0 and its text.
  if (kilograms > kHeaviest) return {oneDecimal(kHeaviest), kHeaviest};
  return {text, kilograms};
}

std::string weightFieldText(double kilograms) {
  return weightFieldText(oneDecimal(kilograms));
}

std::string weightFieldText(const std::string& number) {
  return number + " " + kWeightUnitTitle;
}

int heightRowFor(std::optional<double> centimetres) {
  double held = std::clamp(centimetres.value_or(0), 0.0, static_cast<double>(kTallest));
  // Takes the whole part of the one-decimal text, so 172.96 gives "173.0" and row 173.
  return std::stoi(oneDecimal(held));
}

std::string heightFieldText(std::optional<double> centimetres) {
  return platform::formatDecimal(centimetres.value_or(0), 0) + " " + kHeightUnit;
}

platform::Date birthdayWheelDate(std::optional<platform::Date> birthday, platform::Date latest) {
  // Without a birthday the wheel starts on the latest day it offers.
  platform::Date date = birthday.value_or(latest);
  return std::clamp(date, birthdays::earliest(), latest);
}

int weightUnitNumber(const std::string& unit) {
  if (unit == "kg(s)") return 0;
  if (unit == "lb(s)") return 1;
  if (unit == "st") return 2;
  return 3;
}

int heightUnitNumber(const std::string& unit) {
  if (unit == "厘米") return 0;
  if (unit == "feet") return 1;
  return 2;
}

platform::Value profileRecord(const ProfileRecordFacts& facts) {
  platform::Value record = platform::Value::makeDictionary({{"changeType", "2"},
                                                            {"fId", facts.familyId},
                                                            {"memberRule", facts.name},
                                                            {"memberUId", facts.cloudUserNumber},
                                                            {"logoTS", wholeSeconds(facts.now)},
                                                            {"birthday", birthdaySeconds(facts.birthday)},
                                                            {"gender", facts.sex},
                                                            {"ts", wholeSeconds(facts.now)}});
  if (!facts.photoChanged) {
    record.set("logoData", "");
  } else if (facts.photo) {
    record.set("logoData", *facts.photo);
  }
  // A null height or weight leaves its key out of the record.
  if (!facts.height.isNull()) record.set("height", facts.height);
  if (!facts.weight.isNull()) record.set("weight", facts.weight);
  return record;
}

std::int64_t wholeSeconds(platform::Date date) {
  // Floors rather than truncates: -0.5 seconds gives -1, the second before 1970, where a plain
  // cast would give 0.
  return static_cast<std::int64_t>(std::floor(date.secondsSince1970));
}

std::int64_t birthdaySeconds(platform::Date birthday) {
  return wholeSeconds(birthdays::sentToCloud(birthday));
}

}  // namespace profile_editor
