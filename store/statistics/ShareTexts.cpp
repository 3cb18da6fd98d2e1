// Share texts of readings and of activity days, and the display width of a name.

#include <cstdio>

#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf16.h"
#include "store/NXCommDataController.h"

namespace {

using platform::Value;

// What "%@" prints for an object that may be absent.
std::string printed(const Value& object) {
  // An absent value prints as "(null)", the text that "%@" gives for a nil object.
  return object.isNull() ? "(null)" : object.description();
}

// A duration in minutes as hours and minutes, each with its unit word; an empty duration gives empty
// numbers.
struct Duration {
  std::string hours, hoursUnit, minutes, minutesUnit;

  std::string joined() const { return hours + " " + hoursUnit + " " + minutes + " " + minutesUnit; }
};

std::string unitWord(const std::string& number, const char* one, const char* many) {
  // The plural word is used only for numbers above 1, so "1" gets the singular unit word.
  return platform::localized(Value(number).intValue() > 1 ? many : one);
}

Duration durationOf(const Value& minutesText) {
  Duration duration;
  // Empty text skips the split and leaves both numbers empty.
  if (!minutesText.stringValue().empty()) {
    int minutes = minutesText.intValue();
    // For example, "135" minutes gives hours "2" and minutes "15". Joined with the localized unit
    // words, that reads as "2 hrs 15 mins".
    duration.hours = std::to_string(minutes / 60);
    duration.minutes = std::to_string(minutes % 60);
  }
  duration.hoursUnit = unitWord(duration.hours, "hr", "hrs");
  duration.minutesUnit = unitWord(duration.minutes, "min", "mins");
  return duration;
}

Value caloriesOf(const Value& activity) {
  const Value& calories = activity["ActiveCalories"];
  // A missing or empty calorie value is shown as "0".
  return calories.stringValue().empty() ? Value("0") : calories;
}

std::string distanceUnit() {
  std::optional<std::string> unit = platform::UserDefaults::standard().string("LengthUnit");
  // The word for kilometres is used only when the stored unit is exactly "km". An absent setting
  // falls to miles.
  return platform::localized(unit && *unit == "km" ? "km" : "mile(s)");
}

std::string label(const char* english) {
  return platform::localized(english);
}

}  // namespace

std::vector<std::string> NXCommDataController::obtainBPShareInformation(const Readings& readings) {
  std::vector<std::string> texts;
  for (const auto& reading : readings) {
    // The unit is read again for each reading. When no unit is set the text shows "(null)".
    std::string unit = NXCommUnitClass::getBPUnit().value_or("(null)");
    std::string text =
        "时间: " +
        NXCommDateClass::getSystemDateAndTimeString(reading->bpMeasureDate().value_or(platform::Date{})) +
        "\r\n";
    text += "高压: " + NXCommUnitClass::translateBPValue(static_cast<float>(reading->sys().value_or(0))) +
            " " + unit + "\r\n";
    text += "低压: " + NXCommUnitClass::translateBPValue(static_cast<float>(reading->dia().value_or(0))) +
            " " + unit + "\r\n";
    // Pulse is written as a whole number. An absent pulse, like an absent systolic or diastolic
    // value, is shown as 0.
    text += "心率: " + std::to_string(static_cast<int>(reading->pulse().value_or(0))) + " 次/分\r\n";
    texts.push_back(std::move(text));
  }
  return texts;
}

int NXCommDataController::convertToInt(std::string_view text) {
  int count = 0;
  // Each UTF-16 unit counts its non-zero bytes. An ASCII letter such as 'a' counts 1, and a unit
  // whose two bytes are both non-zero counts 2.
  for (char16_t unit : platform::toUtf16(text)) count += ((unit & 0xFF) != 0) + ((unit >> 8) != 0);
  return count;
}

std::vector<std::string> NXCommDataController::obtainLW10SShareInformation(
    const platform::Array& activities) {
  std::vector<std::string> texts;
  for (const Value& activity : activities) {
    // The active and sleep durations are split into hours and minutes separately, each with its
    // own unit words.
    Duration active = durationOf(activity["ActiveTime"]);
    Duration sleep = durationOf(activity["SleepTime"]);
    std::string text = label("Date") + ": " + printed(activity["Date"]) + "\r\n";
    text += label("Activity Time") + ": " + active.joined() + "\r\n";
    text += label("Steps") + ": " + printed(activity["Steps"]) + "\r\n";
    text += label("Distance") + ": " + printed(activity["Distance"]) + " " + distanceUnit() + "\r\n";
    text += label("Sleep Time") + ": " + sleep.joined() + "\r\n";
    text += label("Burning Calories") + ": " + printed(caloriesOf(activity)) + "\r\n";
    texts.push_back(std::move(text));
  }
  return texts;
}

platform::Array NXCommDataController::getAMShareDicInformationWithDataArray(
    const platform::Array& activities) {
  platform::Array dictionaries;
  for (const Value& activity : activities) {
    // The dictionary holds the same fields as the share text, with English keys. It keeps the raw
    // date, step and distance values, with no distance unit and no "(null)" text.
    dictionaries.push_back(Value::makeDictionary({
        {"Date", activity["Date"]},
        {"Activity Time", durationOf(activity["ActiveTime"]).joined()},
        {"Steps", activity["Steps"]},
        {"Distance", activity["Distance"]},
        {"Sleep Time", durationOf(activity["SleepTime"]).joined()},
        {"Burning Calories", caloriesOf(activity)},
    }));
  }
  return dictionaries;
}
