// The morning and evening windows of a triple-check series, the day tests, the latest series reading, and the
// message that refuses a series measurement at a given time.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "measure/triple/ThirdMeasureCheck.h"
#include "measure/windows/NXBPCommomMethodObject.h"
#include "measure/windows/NXBPMeasureMode.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "tests/measure/support/MeasureFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Windows = NXBPCommomMethodObject;
using platform::Date;

// A local time of the device's zone (Shanghai unless a test sets another).
Date at(int year, int month, int day, int hour, int minute, int second = 0) {
  // Builds the instant from local clock fields through the device zone's calendar, so the same
  // fields give another instant once a test changes the zone.
  return platform::Calendar().date({year, month, day, hour, minute, second});
}
// A time of 2015-06-17, a Wednesday.
Date wednesday(int hour, int minute, int second = 0) {
  // Keeping every window case on one weekday leaves only the clock time to vary.
  return at(2015, 6, 17, hour, minute, second);
}

class MeasuringWindowsTest : public nxtest::TestEnvironment {};

// Both bounds are inclusive to the second: the morning window runs from 05:00 to 10:00 and the
// evening window from 19:00 to 23:50. Each result window reaches past its window's end, the
// morning one to 10:10 and the evening one past 23:59 but not to 23:59:30.
TEST_F(MeasuringWindowsTest, EachWindowHoldsBothBoundsOfTheDaysOwnClock) {
  enum Kind { Morning, Evening, ResultMorning, ResultEvening };
  struct Case {
    Kind window;
    Date time;
    bool inside;
  };
  const Case cases[] = {
      {Morning, wednesday(5, 0), true},
      {Morning, wednesday(4, 59, 59), false},
      {Morning, wednesday(10, 0), true},
      {Morning, wednesday(10, 0, 1), false},
      {Morning, wednesday(10, 5), false},
      {ResultMorning, wednesday(10, 5), true},
      {ResultMorning, wednesday(10, 10), true},
      {ResultMorning, wednesday(10, 10, 1), false},
      {Evening, wednesday(19, 0), true},
      {Evening, wednesday(18, 59, 59), false},
      {Evening, wednesday(23, 50), true},
      {Evening, wednesday(23, 50, 1), false},
      {ResultEvening, wednesday(23, 55), true},
      {ResultEvening, wednesday(23, 59), true},
      {ResultEvening, wednesday(23, 59, 30), false},
      // A reading of last Tuesday is judged by Tuesday's clock, not today's.
      {ResultMorning, at(2015, 6, 9, 7, 30), true},
      {ResultEvening, at(2015, 6, 9, 7, 30), false},
  };
  // Chooses the judge by the case's kind; the streamed kind and seconds identify a failing case.
  for (const Case& c : cases) {
    bool inside = c.window == Morning         ? Windows::judgeMorningMeasurment(c.time)
                  : c.window == Evening       ? Windows::judgeEveningMeasurment(c.time)
                  : c.window == ResultMorning ? Windows::judgeResultMorningMeasurment(c.time)
                                              : Windows::judgeResultEveningMeasurment(c.time);
    EXPECT_EQ(inside, c.inside) << "window " << c.window << " at " << c.time.secondsSince1970;
  }
}

// When the zone skips a day's evening end bound, that day has no evening window, so even 20:00,
// which did exist, falls outside both the window and its result window. The evening before and
// that day's morning are judged as usual.
TEST_F(MeasuringWindowsTest, ABoundThatTheClocksJumpedOverLeavesTheDayOutsideTheWindow) {
  // On 2018-05-04 Pyongyang moved its clocks from 23:30 straight to 00:00: that evening had no 23:50.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Asia/Pyongyang"));
  EXPECT_TRUE(Windows::judgeEveningMeasurment(at(2018, 5, 3, 20, 0)));
  EXPECT_FALSE(Windows::judgeEveningMeasurment(at(2018, 5, 4, 20, 0)));
  EXPECT_FALSE(Windows::judgeResultEveningMeasurment(at(2018, 5, 4, 20, 0)));
  EXPECT_TRUE(Windows::judgeMorningMeasurment(at(2018, 5, 4, 7, 0)));
}

// A same-day match goes by calendar date, not a 24-hour span, so midnight and 23:59:59 of one day
// match. A next-day match holds at any hour of the following date, but not when the second time
// comes first or falls two dates later.
TEST_F(MeasuringWindowsTest, SameDayAndNextDayGoByTheCalendar) {
  struct Case {
    Date first;
    Date second;
    bool sameDay;
    bool nextDay;
  };
  const Case cases[] = {
      {wednesday(0, 0), wednesday(23, 59, 59), true, false},
      {wednesday(23, 59, 59), at(2015, 6, 18, 0, 0), false, true},
      {wednesday(8, 0), at(2015, 6, 18, 21, 0), false, true},
      {at(2015, 6, 18, 8, 0), wednesday(21, 0), false, false},  // the second before the first
      {wednesday(8, 0), at(2015, 6, 19, 8, 0), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Windows::isTheSameDayMeasure(c.first, c.second), c.sameDay) << c.first.secondsSince1970;
    EXPECT_EQ(Windows::isTwiceMeasureSame(c.first, c.second), c.nextDay) << c.first.secondsSince1970;
  }
  // A day of 23 hours (Berlin on 2015-03-29) still has a next day.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Europe/Berlin"));
  // A 23-hour day from 08:00 to 08:00 still counts as next day, and so does 20:00 to 07:00 across
  // a 25-hour day.
  EXPECT_TRUE(Windows::isTwiceMeasureSame(at(2015, 3, 29, 8, 0), at(2015, 3, 30, 8, 0)));
  EXPECT_TRUE(Windows::isTwiceMeasureSame(at(2015, 10, 25, 20, 0), at(2015, 10, 26, 7, 0)));
}

TEST_F(MeasuringWindowsTest, TheStartOfTheHourAndSeriesIdentifiers) {
  // Minutes and seconds are dropped, so 14:37:52 becomes 14:00 of the same day.
  EXPECT_EQ(Windows::getYYMMDDHHTime(wednesday(14, 37, 52)), wednesday(14, 0));
  std::set<std::string> identifiers;
  for (int i = 0; i < 3; ++i) {
    // Each identifier must be upper-case hex in groups of 8-4-4-4-12, and the set check requires
    // three calls to give three distinct values.
    std::string identifier = NXBPMeasureMode::getDataGuid();
    EXPECT_TRUE(std::regex_match(identifier,
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << identifier;
    identifiers.insert(identifier);
  }
  EXPECT_EQ(identifiers.size(), 3u);
}

// With no last series reading, only a time inside a window is allowed. A last reading in the
// current window refuses it as taken, one in the previous evening allows a morning, and one this
// morning allows the evening. At 20:00, a reading the morning or evening before refuses as done
// today, while an afternoon reading allows it.
TEST_F(MeasuringWindowsTest, TheMessageThatRefusesASeriesMeasurement) {
  const std::optional<std::string> none;
  struct Case {
    std::optional<Date> last;
    Date now;
    std::optional<std::string> message;
  };
  // The previous day's readings fall in its morning and evening windows; the afternoon one falls
  // in neither.
  const Date thisMorning = wednesday(7, 30), lastMorning = at(2015, 6, 16, 7, 30);
  const Date thisEvening = wednesday(19, 30), lastEvening = at(2015, 6, 16, 21, 0);
  const Date afternoon = at(2015, 6, 16, 15, 0);
  const Case cases[] = {
      {std::nullopt, wednesday(7, 0), none},
      {std::nullopt, wednesday(11, 0), kThirdMeasureDoneTodayMessage},
      {std::nullopt, wednesday(20, 0), kThirdMeasureDoneTodayMessage},
      {thisMorning, wednesday(8, 0), kThirdMeasureTakenMessage},
      {lastEvening, wednesday(8, 0), none},
      {thisMorning, wednesday(20, 0), none},
      {lastMorning, wednesday(20, 0), kThirdMeasureDoneTodayMessage},
      {thisEvening, wednesday(20, 0), kThirdMeasureTakenMessage},
      {lastEvening, wednesday(20, 0), kThirdMeasureDoneTodayMessage},
      {afternoon, wednesday(20, 0), none},
      // Outside both windows: which window is next decides, by noon.
      {thisMorning, wednesday(11, 59, 59), kThirdMeasureMorningOnlyMessage},
      {thisMorning, wednesday(12, 0), kThirdMeasureEveningOnlyMessage},
      {thisMorning, wednesday(23, 55), kThirdMeasureEveningOnlyMessage},
      {thisMorning, wednesday(4, 0), kThirdMeasureMorningOnlyMessage},
  };
  // The streamed seconds, with 0 for no last reading, identify a failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(thirdMeasureRefusal(c.last, c.now), c.message)
        << "last " << (c.last ? c.last->secondsSince1970 : 0) << ", now " << c.now.secondsSince1970;
  }
}

// Noon means the clock showing 12:00, not twelve elapsed hours, which differ by one on a 23-hour
// day.
TEST_F(MeasuringWindowsTest, NoonIsTwelveByTheClockOnADayOfTwentyThreeHours) {
  platform::TimeZone::setDevice(*platform::TimeZone::named("Europe/Berlin"));
  EXPECT_TRUE(isBeforeNoon(at(2015, 3, 29, 11, 59, 59)));
  EXPECT_FALSE(isBeforeNoon(at(2015, 3, 29, 12, 0)));
  EXPECT_TRUE(isBeforeNoon(at(2015, 10, 25, 11, 30)));
}

class LatestSeriesReadingTest : public measuretest::MeasureFixture {};

// Nothing is returned before any reading exists. Group identifiers of ten characters or fewer, or
// none, do not mark a series, so of the three that do (4, 3 and 5 days old) the newest, index 4,
// must come back even though it was not the last stored.
TEST_F(LatestSeriesReadingTest, OnlyAGroupIdentifierLongerThanTenCharactersMarksASeries) {
  signIn();
  EXPECT_EQ(Windows::getLastThirdMeasureResult(), nullptr);
  const double day = 86400;
  struct Stored {
    std::optional<std::string> group;
    double daysAgo;
  };
  const Stored stored[] = {{"single", 0},
                           {"ABCDEFGHIJ", 1},
                           {std::nullopt, 2},
                           {"ABCDEFGHIJK", 4},
                           {NXBPMeasureMode::getDataGuid(), 3},
                           {"ABCDEFGHIJKL", 5}};
  std::vector<std::shared_ptr<BPMeasureResult>> readings;
  for (const Stored& reading : stored) {
    readings.push_back(
        storeReading(120, 80, 70, 6, nullptr, nxtest::kTestStartSeconds - reading.daysAgo * day));
    // The group is set on the object that storeReading returned, after it is stored.
    readings.back()->setBigGroupID(reading.group);
  }
  // The newest of the three series readings; "single", ten characters and none do not count.
  EXPECT_EQ(Windows::getLastThirdMeasureResult(), readings[4]);
}

}  // namespace
