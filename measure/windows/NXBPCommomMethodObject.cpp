/*
 * Provides wall-clock measuring and result windows, day comparisons and reading lookups for
 * blood-pressure measurement. Each window's ends are resolved on the given date's own day by
 * wallClockTimeOnDayOf. The result windows reach later than the matching measuring windows.
 */
#include "measure/windows/NXBPCommomMethodObject.h"

#include <optional>

#include "common/dates/NXCommDateClass.h"
#include "measure/windows/WallClock.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Utf16.h"
#include "store/NXCommDataController.h"
#include "store/model/BPMeasureResult.h"

namespace {

struct WallClock {
  int hour;
  int minute;
};

struct Window {
  WallClock start;
  WallClock end;
};

constexpr Window kMorningMeasuring{{5, 0}, {10, 0}};
constexpr Window kEveningMeasuring{{19, 0}, {23, 50}};
constexpr Window kMorningResult{{5, 0}, {10, 10}};
constexpr Window kEveningResult{{19, 0}, {23, 59}};

// A series identifier is longer than the "single" of an ordinary reading.
constexpr std::size_t kSeriesIdentifierLongerThan = 10;

// If either end has no wall-clock time on that day, the date counts as outside the window.
bool inWindow(platform::Date date, const Window& window) {
  std::optional<platform::Date> start = wallClockTimeOnDayOf(date, window.start.hour, window.start.minute);
  std::optional<platform::Date> end = wallClockTimeOnDayOf(date, window.end.hour, window.end.minute);
  return start && end && NXBPCommomMethodObject::date(date, *start, *end);
}

}  // namespace

bool NXBPCommomMethodObject::judgeMorningMeasurment(Date date) {
  return inWindow(date, kMorningMeasuring);
}

bool NXBPCommomMethodObject::judgeEveningMeasurment(Date date) {
  return inWindow(date, kEveningMeasuring);
}

bool NXBPCommomMethodObject::judgeResultMorningMeasurment(Date date) {
  return inWindow(date, kMorningResult);
}

bool NXBPCommomMethodObject::judgeResultEveningMeasurment(Date date) {
  return inWindow(date, kEveningResult);
}

bool NXBPCommomMethodObject::date(Date date, Date start, Date end) {
  // Both ends are inclusive: 10:00 falls inside the morning measuring window, and 10:05 falls only
  // inside the morning result window.
  return !(date < start) && !(end < date);
}

bool NXBPCommomMethodObject::isTheSameDayMeasure(Date first, Date second) {
  // Two dates count as the same day when they have the same start of day, whatever their times.
  return NXCommDateClass::getStartTime(first) == NXCommDateClass::getStartTime(second);
}

// By calendar days, so that a day of 23 or 25 hours still has a next day.
bool NXBPCommomMethodObject::isTwiceMeasureSame(Date first, Date second) {
  platform::Calendar calendar;
  // A first reading at 23:00 and a second at 01:00 the following day give true.
  Date nextDay = calendar.startOfDay(calendar.addingDays(NXCommDateClass::getStartTime(first), 1));
  return nextDay == NXCommDateClass::getStartTime(second);
}

std::shared_ptr<BPMeasureResult> NXBPCommomMethodObject::getLastThirdMeasureResult() {
  // Returns the first reading, in the order given for false, whose bigGroupID exceeds 10 UTF-16
  // units. A missing identifier counts as empty.
  for (const auto& reading : NXCommDataController::getAllBPMInfoWithAscend(false)) {
    if (platform::utf16Length(reading->bigGroupID().value_or("")) > kSeriesIdentifierLongerThan)
      return reading;
  }
  return nullptr;
}

platform::Date NXBPCommomMethodObject::getYYMMDDHHTime(Date date) {
  platform::Calendar calendar;
  platform::DateComponents fields = calendar.components(date);
  // 14:37:52 becomes 14:00:00 on the same day.
  fields.minute = 0;
  fields.second = 0;
  return calendar.date(fields);
}
