#pragma once
// One person's readings as the reading lists show them: all of them newest first, and grouped into one
// section per local calendar day, newest day first, each day's readings newest first. The groups are cut
// from the one sorted list, so every reading of a day is a row of that day's section.

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class BPMeasureResult;

namespace lists {

using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

struct ReadingDays {
  Readings all;
  std::vector<platform::Date> days;
  std::vector<Readings> byDay;
};

// Readings without a measurement time stay in `all` (last) but belong to no day.
ReadingDays groupByDay(Readings readings);

// The separator style of row `row` of a day with `count` rows: 3 the only row, 2 the first of several, 1 the
// last of several, 4 any row between.
enum DrawType : unsigned { kDrawLastOfSeveral = 1, kDrawFirstOfSeveral = 2, kDrawOnly = 3, kDrawBetween = 4 };
DrawType drawTypeFor(std::size_t row, std::size_t count);

}  // namespace lists
