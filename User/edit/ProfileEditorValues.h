#pragma once
// What the profile editor shows and sends, as plain values: the weight wheel (0.0 to 160.0 kilograms over
// six columns: hundreds, tens, units, point, tenths, unit), the height wheel (0 to 255 centimetres), the
// texts of the fields, the birthday wheel's bounds, the unit numbers of the unit operation and the record
// of the account's profile sent as a family member of its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace profile_editor {

inline constexpr double kHeaviest = 160.0;
inline constexpr int kTallest = 255;
inline constexpr char kHeightUnit[] = "厘米";
inline constexpr char kWeightUnit[] = "kg(s)";
inline constexpr char kWeightUnitTitle[] = "公斤";

// ---- Weight wheel ----
enum WeightColumn { kHundreds, kTens, kUnits, kPoint, kTenths, kUnitName, kWeightColumns };
using WeightRows = std::array<int, kWeightColumns>;
// How many rows the column offers after the rows selected in the columns before it.
int weightRowsInColumn(int column, const WeightRows& selected);
// The rows that show a stored weight (held between 0.0 and 160.0).
WeightRows weightRowsFor(double kilograms);
struct WeightChoice {
  std::string text;
  double kilograms;
};
// The weight the selected rows make, read as the wheel's text with its leading zeros dropped.
WeightChoice weightChoice(const WeightRows& selected);
// The weight field: one decimal, a space and "公斤".
std::string weightFieldText(double kilograms);
std::string weightFieldText(const std::string& number);

// ---- Height wheel ----
// The row of a stored height: none or negative 0, above 255 255, else its one-decimal text's whole part.
int heightRowFor(std::optional<double> centimetres);
// The height field: the stored number rounded to a whole number, half to even, and " 厘米".
std::string heightFieldText(std::optional<double> centimetres);

// ---- Birthday wheel: from the earliest birthday to `latest` ----
platform::Date birthdayWheelDate(std::optional<platform::Date> birthday, platform::Date latest);

// ---- The update ----
int weightUnitNumber(const std::string& unit);
int heightUnitNumber(const std::string& unit);

struct ProfileRecordFacts {
  platform::Value familyId;
  platform::Value cloudUserNumber;
  platform::Value name;
  platform::Value sex;
  platform::Value height;
  platform::Value weight;
  platform::Date birthday;
  // Unchanged photo: "" is sent. A photo chosen in the editor (or none stored before): the photo store's
  // data, the key left out when the store holds none.
  bool photoChanged = false;
  std::optional<platform::Data> photo;
  platform::Date now;
};
// The record of service operation 58 with change type "2"; seconds since 1970 as 64-bit numbers, so that a
// birthday before 1901 stays what it is.
platform::Value profileRecord(const ProfileRecordFacts& facts);
// A time of a member record: the whole second it falls in, so that an instant before 1970 stays on its day.
std::int64_t wholeSeconds(platform::Date date);
// A birthday in a member record: the whole second of the instant it goes to the cloud as
// (birthdays::sentToCloud), so that every day the wheels offer comes back as picked.
std::int64_t birthdaySeconds(platform::Date birthday);

}  // namespace profile_editor
