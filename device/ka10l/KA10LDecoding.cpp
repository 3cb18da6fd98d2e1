/*
 * Stateless conversions from the monitor's raw bytes to numbers, texts and Value dictionaries,
 * called by the receiving code for each frame. One set of limits (systolic 60 to 260, diastolic 40
 * to 199 mmHg) serves both the range text and the in-range test.
 */
#include "device/ka10l/KA10LDecoding.h"

#include <algorithm>

#include "platform/foundation/DateFormatter.h"

namespace {

constexpr int kMaximumPressure = 300;
constexpr int kHighestSystolic = 260;
constexpr int kLowestSystolic = 60;
constexpr int kHighestDiastolic = 199;
constexpr int kLowestDiastolic = 40;

}  // namespace

int ka10lCuffPressure(std::uint8_t high, std::uint8_t low) {
  const int raw = high << 8 | low;
  // Scales 0..4095 onto 0..300 with rounding. For example, 0x0800 = 2048 gives (614400 + 150) /
  // 4096 = 150. Raw values above 4095 are cut to 300.
  return std::min((raw * 300 + 150) / 4096, kMaximumPressure);
}

KA10LWaveHalves ka10lWaveHalves(const platform::Data& samples) {
  std::vector<double> present;
  for (std::uint8_t sample : samples) {
    // Zero samples are removed before halving. For example, [3,0,5,7,9] gives present [3,5,7,9],
    // first [3,5] and second [7,9].
    if (sample != 0) present.push_back(sample);
  }
  const std::size_t half = present.size() / 2;
  KA10LWaveHalves halves;
  for (std::size_t i = 0; i < half; ++i) {
    halves.first.push(present[i]);
    halves.second.push(present[half + i]);
  }
  return halves;
}

std::optional<std::string> ka10lRangeText(int systolic, int diastolic) {
  std::optional<std::string> text;
  const bool systolicInRange = systolic >= kLowestSystolic && systolic <= kHighestSystolic;
  // The rules run in order and a later match overwrites an earlier one. For example, 100/30 gets
  // the diastolic-below text, and 50/30 the systolic-below text.
  if (systolic > kHighestSystolic) text = "Systolic pressure exceeds the measurement range";
  if (diastolic > kHighestDiastolic && systolicInRange)
    text = "Diastolic pressure exceeds the measurement range";
  if (diastolic <= kHighestDiastolic && systolic < kLowestSystolic)
    text = "Systolic pressure is below the measurement range";
  if (diastolic < kLowestDiastolic && systolicInRange)
    text = "Diastolic pressure is below the measurement range";
  return text;
}

bool ka10lIsInRange(int systolic, int diastolic) {
  return systolic >= kLowestSystolic && systolic <= kHighestSystolic && diastolic >= kLowestDiastolic &&
         diastolic <= kHighestDiastolic;
}

std::string ka10lMonitorErrorText(int number) {
  // Numbers not listed, such as 9, 11 or 14, give an empty text, and showAlert then shows the
  // title alone.
  switch (number) {
    case 0:
      return "Unable to take measurements due to arm/wrist movements. ";
    case 1:
      return "Failed to detect systolic pressure";
    case 2:
      return "Failed to detect diastolic pressure";
    case 3:
      return "Pneumatic system blocked or cuff is too tight during inflation";
    case 4:
      return "Pneumatic system leakage or cuff is too loose during inflation";
    case 5:
      return "Cuff pressure reached over 300mmHg";
    case 6:
      return "Cuff pressure has not reached 15 mmHg in more than 160 seconds";
    case 7:
    case 8:
    case 10:
      return "Data retrieving error";
    case 12:
      return "Communication Error";
    case 13:
      return "Low battery";
    case 15:
      return "Systolic exceeds 260mmHg or diastolic exceeds 199mmHg";
    case 16:
      return "Systolic below 60mmHg or diastolic below 40mmHg";
    case 17:
      return "Arm/wrist movement beyond range";
    default:
      return {};
  }
}

platform::Value ka10lClockFlags(std::uint8_t flags) {
  // Bit 0 and bit 2 say whether Bluetooth and offline exist, and bits 1 and 3 whether each is on.
  // An "open" flag is false when its feature is absent. For example, 0x07 gives haveBlue, blueOpen
  // and haveOffline true, and offlineOpen false.
  const bool haveBlue = flags & 0x01;
  const bool haveOffline = flags & 0x04;
  return platform::Value::makeDictionary({{"haveBlue", haveBlue},
                                          {"blueOpen", haveBlue && (flags & 0x02)},
                                          {"haveOffline", haveOffline},
                                          {"offlineOpen", haveOffline && (flags & 0x08)}});
}

std::optional<platform::Value> ka10lMemoryReading(const std::uint8_t* record) {
  // The top bit of byte 0 is the irregular flag and the low seven bits are the year after 2000.
  // The caller must supply 8 readable bytes.
  const int year = 2000 + (record[0] & 0x7F);
  const std::string text = std::to_string(year) + "," + std::to_string(record[1]) + "," +
                           std::to_string(record[2]) + "," + std::to_string(record[3]) + "," +
                           std::to_string(record[4]);
  // Fields that form no date, such as month 13, make the parse fail and the reading is skipped.
  const std::optional<platform::Date> time = platform::parseDate(text, "yyyy,MM,dd,HH,mm", "en_US");
  if (!time) return std::nullopt;
  return platform::Value::makeDictionary({{"time", *time},
                                          {"dia", record[6]},
                                          {"sys", record[6] + record[5]},
                                          {"pluse", record[7]},
                                          {"irrgular", (record[0] & 0x80) ? 1 : 0}});
}
