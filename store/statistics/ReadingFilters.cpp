// Time-of-day filters, look-ups by identifier or date, and continuity of measuring.

#include <optional>

#include "common/dates/NXCommDateClass.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/TimeZone.h"
#include "store/NXCommDataController.h"

namespace {

using objectstore::FetchRequest;
using objectstore::Predicate;

// Days are stepped back in whole blocks of 86400 seconds from the given moment, not by calendar
// days.
constexpr double kDay = 86400;
// The given day and the six days before it are the only days checked.
constexpr int kDaysLookedAt = 7;

// Made on first use in the device's zone of that moment and kept for the process, so a later change of
// zone does not reach it.
const platform::DateFormatter& secondsFormatter() {
  static platform::ProcessValue<std::optional<platform::DateFormatter>> kept;
  std::optional<platform::DateFormatter>& formatter = kept.get();
  if (!formatter) {
    formatter.emplace();
    formatter->setLocale("en_US");
    formatter->setDateFormat("HH-mm-ss");
    formatter->setTimeZone(platform::TimeZone::device());
  }
  return *formatter;
}

}  // namespace

NXCommDataController::Readings NXCommDataController::filterBpInfoWithBeginDate(Date, Date) {
  return {};
}

NXCommDataController::Readings NXCommDataController::obtainBPDataFilterViaStartDate(Date beginDay,
                                                                                    Date endDay,
                                                                                    Date startTime,
                                                                                    Date endTime) {
  // Both bounds are seconds since midnight in the formatter's kept zone. A window such as 22:00 to
  // 02:00 has from above to, so it keeps nothing, because the window never wraps past midnight.
  int from = obtainSecondsTime(startTime);
  int to = obtainSecondsTime(endTime);
  Readings kept;
  // The days are picked first. Then each reading's clock time is tested against the window, with
  // both ends included. A reading without a date is timed as a default Date.
  for (auto& reading : getBPMInfoIntervalBeginDate(beginDay, endDay)) {
    int seconds = obtainSecondsTime(reading->bpMeasureDate().value_or(Date{}));
    if (seconds >= from && seconds <= to) kept.push_back(std::move(reading));
  }
  return kept;
}

int NXCommDataController::obtainSecondsTime(Date date) {
  // For example, 18:45:00 formats as "18-45-00", which gives 18*3600 + 45*60 + 0 = 67500.
  std::string text = secondsFormatter().string(date);
  int hours = 0, minutes = 0, seconds = 0;
  // A field that fails to parse stays 0, so text that does not parse at all counts as midnight.
  std::sscanf(text.c_str(), "%d-%d-%d", &hours, &minutes, &seconds);
  return hours * 3600 + minutes * 60 + seconds;
}

bool NXCommDataController::isToday(Date date) {
  // Two moments fall on the same day when their system date strings are equal, so the day boundary
  // is the one that string formatting uses.
  return NXCommDateClass::getSystemDateString(date) == NXCommDateClass::getSystemDateString(Date::now());
}

std::shared_ptr<BPMeasureResult> NXCommDataController::getBPMeasureResultWithDataID(
    const std::string& dataID, const std::shared_ptr<User>& user) {
  // Without a user the query would find the readings that belong to nobody, which no screen may see.
  auto context = user ? user->managedObjectContext() : nullptr;
  if (!context) return nullptr;
  FetchRequest request;
  // The reading must belong to this user and carry the identifier, so an identifier held by
  // another user's reading is not found.
  request.predicate = Predicate::related("user", user) && Predicate::equal("bpDataID", dataID);
  // When several readings share the identifier, one of them is returned, and no sort fixes which
  // one.
  request.fetchLimit = 1;
  auto found = context->fetch<BPMeasureResult>(request);
  return found.empty() ? nullptr : found.front();
}

NXCommDataController::Readings NXCommDataController::getBPMeasureResultBeforeDate(
    Date date, bool ascending, const std::shared_ptr<User>& user) {
  auto context = user ? user->managedObjectContext() : nullptr;
  if (!context) return {};
  FetchRequest request;
  request.predicate = Predicate::related("user", user) &&
                      Predicate::compare("bpMeasureDate", Predicate::Operator::LessOrEqual, date);
  // When ascending is true the oldest reading comes first. When it is false the reading nearest
  // the date comes first.
  request.sortDescriptors = {{"bpMeasureDate", ascending}};
  return context->fetch<BPMeasureResult>(request);
}

int NXCommDataController::daysOfContinousMeasurement(Date date) {
  // The answer is one more than the index of the first day back with no reading. No reading today
  // gives 1; a reading today but none yesterday gives 2. When all seven days have readings the
  // loop ends and 0 is returned.
  for (int day = 0; day < kDaysLookedAt; ++day)
    if (!getOneDayBPInfoByDay(date.addingSeconds(-day * kDay))) return day + 1;
  return 0;
}
