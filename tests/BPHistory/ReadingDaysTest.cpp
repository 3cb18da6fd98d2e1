// Readings grouped by local day for the reading lists, and the separator style of each row.

#include <gtest/gtest.h>

#include "BPHistory/lists/ReadingDays.h"
#include "common/dates/NXCommDateClass.h"
#include "store/StoreStack.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

class ReadingDaysTest : public nxtest::TestEnvironment {
 protected:
  // Inserts a reading into the shared store's context with only its measure date set; passing
  // nullopt gives an undated reading.
  std::shared_ptr<BPMeasureResult> at(const std::optional<platform::Date>& date) {
    auto reading = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    reading->setBpMeasureDate(date);
    return reading;
  }
};

TEST_F(ReadingDaysTest, DaysNewestFirstAndEveryReadingOfADayIsOneOfItsRows) {
  auto lateEvening = at(local("2016-03-05 23:50:00"));
  // Half a second past 23:59:59 still falls on 5 March, so the day boundary is checked below whole
  // seconds.
  auto lastSecond = at(local("2016-03-05 23:59:59").addingSeconds(0.5));
  auto pastMidnight = at(local("2016-03-06 00:10:00"));
  auto morning = at(local("2016-03-05 08:00:00"));
  auto undated = at(std::nullopt);

  lists::ReadingDays days = lists::groupByDay({morning, undated, pastMidnight, lateEvening, lastSecond});

  // The undated reading comes last in `all` and belongs to no day, which is why only two days
  // appear.
  EXPECT_EQ(days.all, (lists::Readings{pastMidnight, lastSecond, lateEvening, morning, undated}));
  ASSERT_EQ(days.days.size(), 2u);
  EXPECT_EQ(NXCommDateClass::getYYYYMMDDString(days.days[0]), "2016 年 03 月 06 日");
  EXPECT_EQ(NXCommDateClass::getYYYYMMDDString(days.days[1]), "2016 年 03 月 05 日");
  // Each day key is that local day's midnight.
  EXPECT_EQ(days.days[1], local("2016-03-05 00:00:00"));
  EXPECT_EQ(days.byDay[0], lists::Readings{pastMidnight});
  EXPECT_EQ(days.byDay[1], (lists::Readings{lastSecond, lateEvening, morning}));
}

TEST_F(ReadingDaysTest, DrawTypesFollowTheRowsPlaceInItsDay) {
  EXPECT_EQ(lists::drawTypeFor(0, 1), lists::kDrawOnly);
  std::vector<unsigned> three;
  // In a three-row day, rows 0, 1 and 2 give draw types 2, 4 and 1: first, middle and last.
  for (std::size_t row = 0; row < 3; ++row) three.push_back(lists::drawTypeFor(row, 3));
  EXPECT_EQ(three, (std::vector<unsigned>{2, 4, 1}));
  EXPECT_EQ(lists::drawTypeFor(1, 2), lists::kDrawLastOfSeveral);
}

}  // namespace
}  // namespace historytest
