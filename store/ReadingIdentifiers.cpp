/*
 * Builds the text identifiers that tell stored readings apart, joining a source part, the whole
 * seconds of the time stamp and a two-digit tail taken from the measured value, plus an MD5
 * helper.
 */
#include <cmath>
#include <cstdio>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Utf16.h"
#include "store/NXCommDataController.h"

namespace {

constexpr std::size_t kDevicePartLength = 12;

// The device identifier brought to exactly 12 characters (UTF-16 units): longer ones keep their last 12,
// shorter ones are followed by "0"s.
std::string devicePart(const std::string& identifier) {
  std::size_t length = platform::utf16Length(identifier);
  if (length > kDevicePartLength)
    return platform::utf16Substring(identifier, {length - kDevicePartLength, kDevicePartLength});
  // Example: "AB12" (4 units) becomes "AB1200000000".
  return identifier + std::string(kDevicePartLength - length, '0');
}

// Whole seconds since 1970, the fraction cut toward zero ("%ld").
std::string timePart(platform::Date timeStamp) {
  // 12.7 gives "12" and -3.5 gives "-3".
  return std::to_string(static_cast<std::int64_t>(std::trunc(timeStamp.secondsSince1970)));
}

// A number's last two digits: "0" before a single character, else the last two characters of "%d".
std::string twoDigitTail(std::int32_t number) {
  std::string text = std::to_string(number);
  // 7 gives "07" and 128 gives "28".
  return text.size() < 2 ? "0" + text : text.substr(text.size() - 2);
}

// What "%@" prints for an object that may be absent.
std::string printed(const platform::Value& object) {
  return object.isNull() ? "(null)" : object.description();
}

std::int32_t scaledAndRounded(double value, double factor) {
  // Adding 0.5 before the cast rounds positive halves up: 72.4 scaled by 10 gives 724.
  return static_cast<std::int32_t>(value * factor + 0.5);
}

}  // namespace

std::string NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(const std::string& deviceID,
                                                                                 const platform::Value& pulse,
                                                                                 Date timeStamp) {
  // Layout: 12 device characters, the seconds, two pulse digits, then the fixed "00" and "000000".
  return devicePart(deviceID) + timePart(timeStamp) + twoDigitTail(pulse.intValue()) + "00" + "000000";
}

std::string NXCommDataController::obtainSingleMeasureUniquenessDataIDViaDeviceID(
    const platform::Value& deviceID, float weight, Date timeStamp) {
  // An absent device object prints as "(null)", which devicePart pads to "(null)000000".
  return devicePart(printed(deviceID)) + timePart(timeStamp) + twoDigitTail(scaledAndRounded(weight, 10.0)) +
         "00" + "000000";
}

std::string NXCommDataController::obtainThirdPartHealthUniquenessDataIDViaBundleIDWeightTimeStamp(
    const std::string& bundleID, float weight, Date timeStamp) {
  // Example: weight 72.4 becomes 724, and its tail "24" follows the bundle ID and the seconds.
  return bundleID + timePart(timeStamp) + twoDigitTail(scaledAndRounded(weight, 10.0));
}

std::string NXCommDataController::obtainThirdPartHealthUniquenessDataIDViaBundleIDBloodOxygenValueTimeStamp(
    const std::string& bundleID, double bloodOxygen, Date timeStamp) {
  // Blood oxygen is scaled by 100, so 0.97 gives the tail "97".
  return bundleID + timePart(timeStamp) + twoDigitTail(scaledAndRounded(bloodOxygen, 100.0));
}

std::string NXCommDataController::obtainAmUniquenessDataIDViaDeviceMac(const platform::Value& deviceMac,
                                                                       float steps, Date timeStamp) {
  // Steps are cut toward zero, not rounded, and appended with all their digits.
  return printed(deviceMac) + timePart(timeStamp) + std::to_string(static_cast<std::int32_t>(steps));
}

std::string NXCommDataController::obtainAmUniquenessDateDataID(const platform::Value& identifier,
                                                               std::optional<Date> timeStamp) {
  // The day is formatted with the en_US locale; without a time stamp only the printed identifier
  // remains.
  std::string day = timeStamp ? platform::formatDate(*timeStamp, "yyyy-MM-dd", "en_US") : "";
  return printed(identifier) + day;
}

std::string NXCommDataController::md5Digest(std::string_view text) {
  // Only the text before the first NUL is hashed; without a NUL, find gives npos and the whole
  // text is used.
  return platform::md5Hex(text.substr(0, text.find('\0')));
}
