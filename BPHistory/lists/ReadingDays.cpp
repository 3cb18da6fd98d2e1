/*
 * Sorts one person's readings newest first and cuts that single sorted list into per-day groups in
 * one pass. It also picks each row's separator style from the row's place in its day. Both results
 * feed the list's sections and cells.
 */
#include "BPHistory/lists/ReadingDays.h"

#include <algorithm>

#include "common/dates/NXCommDateClass.h"
#include "store/model/BPMeasureResult.h"

namespace lists {

ReadingDays groupByDay(Readings readings) {
  ReadingDays grouped;
  // The sort is stable, so readings with equal times keep the store's order. An empty optional
  // compares below any date, so readings without a time sort to the end.
  std::stable_sort(readings.begin(), readings.end(),
                   [](const auto& a, const auto& b) { return a->bpMeasureDate() > b->bpMeasureDate(); });
  grouped.all = std::move(readings);
  // Newest first, so a reading at or after the current day's start belongs to that day.
  std::optional<platform::Date> dayStart;
  for (const auto& reading : grouped.all) {
    std::optional<platform::Date> date = reading->bpMeasureDate();
    // Every reading after the first undated one is also undated, so the loop can stop here.
    if (!date) break;
    // A new day begins only when a reading falls before the current day's start. A reading at
    // 00:10 and one at 23:50 of the same day land in one group.
    if (!dayStart || *date < *dayStart) {
      dayStart = NXCommDateClass::getStartTime(*date);
      grouped.days.push_back(*dayStart);
      grouped.byDay.emplace_back();
    }
    grouped.byDay.back().push_back(reading);
  }
  return grouped;
}

// For a day of three rows, rows 0, 1 and 2 get 2, 4 and 1. A day of one row gets 3.
DrawType drawTypeFor(std::size_t row, std::size_t count) {
  if (count <= 1) return kDrawOnly;
  if (row == 0) return kDrawFirstOfSeveral;
  if (row + 1 == count) return kDrawLastOfSeveral;
  return kDrawBetween;
}

}  // namespace lists
