#include "measure/triple/ThirdMeasureCheck.h"

#include "common/dates/NXCommDateClass.h"
#include "measure/windows/NXBPCommomMethodObject.h"
#include "measure/windows/WallClock.h"

namespace {

using Windows = NXBPCommomMethodObject;

constexpr int kNoon = 12;
constexpr double kHalfADay = 43200;

// A morning reading of today allows the evening's; an evening reading of today means the evening is done;
// any reading of an earlier day means the series ended then.
std::optional<std::string> inTheEvening(platform::Date last, platform::Date now) {
  const bool morning = Windows::judgeResultMorningMeasurment(last);
  if (!morning && !Windows::judgeResultEveningMeasurment(last)) return std::nullopt;
  if (!Windows::isTheSameDayMeasure(last, now)) return kThirdMeasureDoneTodayMessage;
  if (morning) return std::nullopt;
  return kThirdMeasureTakenMessage;
}

}  // namespace

std::optional<std::string> thirdMeasureRefusal(const std::optional<platform::Date>& lastSeriesReading,
                                               platform::Date now) {
  if (!lastSeriesReading) {
    if (Windows::judgeMorningMeasurment(now)) return std::nullopt;
    return kThirdMeasureDoneTodayMessage;
  }
  if (Windows::judgeMorningMeasurment(now)) {
    if (Windows::isTheSameDayMeasure(*lastSeriesReading, now)) return kThirdMeasureTakenMessage;
    return std::nullopt;
  }
  if (Windows::judgeEveningMeasurment(now)) return inTheEvening(*lastSeriesReading, now);
  return isBeforeNoon(now) ? kThirdMeasureMorningOnlyMessage : kThirdMeasureEveningOnlyMessage;
}

// Noon by the wall clock, so that a day of 23 or 25 hours keeps its mornings; 12 hours after midnight on a
// day that has no 12:00.
bool isBeforeNoon(platform::Date date) {
  std::optional<platform::Date> noon = wallClockTimeOnDayOf(date, kNoon, 0);
  return date < noon.value_or(NXCommDateClass::getStartTime(date).addingSeconds(kHalfADay));
}
