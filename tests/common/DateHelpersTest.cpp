/*
 * Checks the day-bound, formatting, parsing and calendar helpers of NXCommDateClass and
 * NXGraphicKOVAIIDate against fixed instants built in named zones. The fixture changes the device
 * zone with useZone and the virtual clock with setNow, then calls the static helpers and compares
 * instants or texts. Day bounds are tested in half-hour and daylight-saving zones and from eight
 * threads at once. Locale tests call runProcessResets where kept formatters must be rebuilt.
 * Without useZone the expectations assume Asia/Shanghai, and those about "now" assume 2015-06-15
 * 08:00 in Shanghai.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/dates/NXCommDateClass.h"
#include "common/dates/NXGraphicKOVAIIDate.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Date;
using platform::TimeZone;

// Dereferences the optional from TimeZone::named without a check, so every identifier passed here
// must be a known zone name.
TimeZone zone(const char* identifier) {
  return *TimeZone::named(identifier);
}

// The instant of a local wall time in `zoneName`.
Date at(const char* zoneName, int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  // The Calendar is fixed to the named zone, so the instant does not depend on the device zone:
  // at("Asia/Kolkata", 2016, 3, 4, 23) and at("Asia/Shanghai", 2016, 3, 5, 1, 30) are the same
  // instant, since 23:00 at +5:30 is 17:30 UTC and 01:30 the next day at +8.
  platform::DateComponents parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  parts.hour = hour;
  parts.minute = minute;
  parts.second = second;
  return platform::Calendar(zone(zoneName)).date(parts);
}

class DateHelpersTest : public nxtest::TestEnvironment {
 protected:
  // The helpers read the device zone, and the zone stays set for the rest of the test, so each
  // case that depends on it sets it first.
  void useZone(const char* identifier) { TimeZone::setDevice(zone(identifier)); }
  // Moves the wall clock (and so "now") to `date`.
  void setNow(Date date) { platform::RunLoop::main().resetVirtual(date); }
};

// Each case expects the start at local midnight and the end at 23:59:59 of the device zone's day
// that contains the instant, including the half-hour zones India (+5:30) and Newfoundland (-3:30).
TEST_F(DateHelpersTest, DayBoundsInWholeAndHalfHourZones) {
  struct Case {
    const char* zone;
    Date instant;
    Date start;
    Date end;
  };
  const char* sh = "Asia/Shanghai";
  const char* in = "Asia/Kolkata";
  const char* nf = "America/St_Johns";
  const Case cases[] = {
      // Local midnight is its own day start.
      {sh, at(sh, 2016, 3, 5), at(sh, 2016, 3, 5), at(sh, 2016, 3, 5, 23, 59, 59)},
      {in, at(in, 2016, 3, 5), at(in, 2016, 3, 5), at(in, 2016, 3, 5, 23, 59, 59)},
      {nf, at(nf, 2016, 1, 5, 12, 30), at(nf, 2016, 1, 5), at(nf, 2016, 1, 5, 23, 59, 59)},
      // One instant, two local days: 23:00 on the 4th in India is 01:30 on the 5th in China.
      {in, at(in, 2016, 3, 4, 23), at(in, 2016, 3, 4), at(in, 2016, 3, 4, 23, 59, 59)},
      {sh, at(in, 2016, 3, 4, 23), at(sh, 2016, 3, 5), at(sh, 2016, 3, 5, 23, 59, 59)},
      // The last second of a year and the leap day.
      {in, at(in, 2015, 12, 31, 23, 59, 59), at(in, 2015, 12, 31), at(in, 2015, 12, 31, 23, 59, 59)},
      {sh, at(sh, 2016, 2, 29, 18), at(sh, 2016, 2, 29), at(sh, 2016, 2, 29, 23, 59, 59)},
  };
  // The zone is set per case because the fifth case reuses an instant made in India and reads it
  // in China, where it falls on the next day.
  for (const Case& c : cases) {
    useZone(c.zone);
    EXPECT_EQ(NXCommDateClass::getStartTime(c.instant), c.start)
        << c.zone << " " << c.instant.secondsSince1970;
    EXPECT_EQ(NXCommDateClass::getEndTime(c.instant), c.end) << c.zone << " " << c.instant.secondsSince1970;
  }
}

// The end of a day is a whole second, so an instant at 23:59:59.5 compares greater than the end of
// its own day.
TEST_F(DateHelpersTest, DayEndHasNoFractionSoTheLastHalfSecondLiesAfterIt) {
  useZone("Asia/Kolkata");
  Date late = at("Asia/Kolkata", 2016, 3, 5, 23, 59, 59).addingSeconds(0.5);
  EXPECT_GT(late, NXCommDateClass::getEndTime(late));
  EXPECT_EQ(NXCommDateClass::getEndTime(late), at("Asia/Kolkata", 2016, 3, 5, 23, 59, 59));
}

// Before useZone the Shanghai default applies, so 23:00 on the 4th in India reads as 01:30 on the
// 5th. After the switch the same formatters, with no process reset, give 23:00 on the 4th.
TEST_F(DateHelpersTest, KeptFormattersFollowTheDeviceAcrossZones) {
  Date instant = at("Asia/Kolkata", 2016, 3, 4, 23);
  EXPECT_EQ(NXCommDateClass::getStartTime(instant), at("Asia/Shanghai", 2016, 3, 5));
  EXPECT_EQ(NXCommDateClass::getHHMMString(instant), "01:30");
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringForMainFromDate(instant), "2016-3月-05-01-30-00");

  useZone("Asia/Kolkata");
  EXPECT_EQ(NXCommDateClass::getStartTime(instant), at("Asia/Kolkata", 2016, 3, 4));
  EXPECT_EQ(NXCommDateClass::getEndTime(instant), at("Asia/Kolkata", 2016, 3, 4, 23, 59, 59));
  EXPECT_EQ(NXCommDateClass::getHHMMString(instant), "23:00");
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringForMainFromDate(instant), "2016-3月-04-23-00-00");
}

// The day has no local 00:00, so the start is expected to be its first existing instant, checked
// as a raw second count; the end is still 23:59:59 local.
TEST_F(DateHelpersTest, DayStartSkippedByDaylightSavingIsTheFirstInstantOfTheDay) {
  useZone("America/Sao_Paulo");  // clocks went from 00:00 to 01:00 on 4 November 2018
  Date noon = at("America/Sao_Paulo", 2018, 11, 4, 12);
  EXPECT_EQ(NXCommDateClass::getStartTime(noon).secondsSince1970, 1541300400);
  EXPECT_EQ(NXCommDateClass::getEndTime(noon), at("America/Sao_Paulo", 2018, 11, 4, 23, 59, 59));
}

// Eight threads each make 200 calls, spreading over March 1 to 28 through (t + i) % 28. Each
// thread counts into its own slot of `wrong`, so no counter is shared. A correct pair is always
// 86399 seconds apart in Shanghai.
TEST_F(DateHelpersTest, DayBoundsFromManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 200; ++i) {
        Date instant = at("Asia/Shanghai", 2016, 3, 1 + (t + i) % 28, 13);
        Date start = NXCommDateClass::getStartTime(instant);
        if (NXCommDateClass::getEndTime(instant).secondsSince(start) != 86399) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

// Offsets are cut toward zero: +5:30 gives 5, +5:45 gives 5, +9:30 gives 9, -3:30 gives -3 and
// -9:30 gives -9. New York gives -4 or -5 depending on the season of "now".
TEST_F(DateHelpersTest, TimeZoneInWholeHoursTruncatesTowardZero) {
  struct Case {
    const char* zone;
    Date now;
    int hours;
  };
  const Date winter{1452859200};  // 2016-01-15 12:00 UTC
  const Date summer{1434326400};  // 2015-06-15 00:00 UTC
  const Case cases[] = {
      {"Asia/Kolkata", winter, 5},       {"America/St_Johns", winter, -3},
      {"America/New_York", summer, -4},  {"America/New_York", winter, -5},
      {"Asia/Kathmandu", winter, 5},     {"Australia/Darwin", winter, 9},
      {"Pacific/Marquesas", winter, -9}, {"Pacific/Tongatapu", summer, 13},
      {"Asia/Shanghai", winter, 8},      {"UTC", summer, 0},
  };
  // setNow comes first because the offset, and with it daylight saving, is taken at the current
  // instant.
  for (const Case& c : cases) {
    setNow(c.now);
    useZone(c.zone);
    EXPECT_EQ(NXCommDateClass::getTimeZone(), c.hours) << c.zone;
  }
}

// Under Buddhist and Japanese calendars, Thai and Arabic digits and a forced 12-hour clock, the
// fixed-pattern texts stay Gregorian, with ASCII digits and 24 hours. runProcessResets is called
// so each locale gets freshly built formatters.
TEST_F(DateHelpersTest, FixedPatternTextsIgnoreTheUsersCalendarAndDigits) {
  const Date morning = at("Asia/Shanghai", 2016, 3, 5, 9, 5, 7);
  for (const char* locale : {"zh_Hans_CN", "th_TH@calendar=buddhist;numbers=thai", "ja_JP@calendar=japanese",
                             "ar_EG", "en_US@hours=h12"}) {
    SCOPED_TRACE(locale);
    platform::Locale::setCurrent(locale);
    platform::runProcessResets();  // formatters are kept per process
    EXPECT_EQ(NXCommDateClass::getStartTime(morning), at("Asia/Shanghai", 2016, 3, 5));
    EXPECT_EQ(NXCommDateClass::getYYYYMMDDString(morning), "2016 年 03 月 05 日");
    EXPECT_EQ(NXCommDateClass::getHHMMString(morning), "09:05");
    EXPECT_EQ(NXCommDateClass::getHHString(morning), "09");
    EXPECT_EQ(NXCommDateClass::getMMDDHHmmString(morning), "03月05日 09:05");
    EXPECT_EQ(NXCommDateClass::yearYueRiString(morning), "20160305");
    EXPECT_EQ(NXCommDateClass::getDateFromString("2016-03-05-09-05-07"), morning);
  }
  // Display texts do follow the user's calendar.
  platform::Locale::setCurrent("th_TH@calendar=buddhist");
  // The Buddhist calendar gives 2016 + 543 = 2559.
  EXPECT_EQ(NXCommDateClass::getSystemYearOfDate(morning), "2559");
}

// en_US gives a 12-hour clock with a narrow no-break space before AM. en_GB, after a reset, gives
// 24 hours and is24Hours is true.
TEST_F(DateHelpersTest, DisplayTextsFollowTheLocale) {
  const Date morning = at("Asia/Shanghai", 2016, 3, 5, 9, 5);
  platform::Locale::setCurrent("en_US");
  EXPECT_EQ(NXCommDateClass::getHHMMStringforclock(morning), "9:05\u202fAM");
  EXPECT_EQ(NXCommDateClass::getSystemDateAndTimeString(morning), "Mar 5, 2016 9:05\u202fAM");
  EXPECT_EQ(NXCommDateClass::getSystemYearOfDate(morning), "2016");
  EXPECT_FALSE(NXCommDateClass::is24Hours());

  platform::Locale::setCurrent("en_GB");
  platform::runProcessResets();
  EXPECT_EQ(NXCommDateClass::getHHMMStringforclock(morning), "09:05");
  EXPECT_TRUE(NXCommDateClass::is24Hours());
}

// Unpadded fields are accepted and read in Shanghai time. Slashes and an empty string give an
// empty result.
TEST_F(DateHelpersTest, ParsingStoredTexts) {
  EXPECT_EQ(NXCommDateClass::getDateFromString("2016-3-5-0-0-0"), at("Asia/Shanghai", 2016, 3, 5));
  EXPECT_FALSE(NXCommDateClass::getDateFromString("2016/03/05"));
  EXPECT_FALSE(NXCommDateClass::getDateFromString(""));
  EXPECT_EQ(NXGraphicKOVAIIDate::getDateFromString("2016-03-05-09-05-00"),
            at("Asia/Shanghai", 2016, 3, 5, 9, 5));
}

// getShortTimeAndDateDate reads the short text back only to the minute, so 21:07:08 returns as
// 21:07. getNowDateString gives the virtual now. shareIIDate returns the same object on both
// calls.
TEST_F(DateHelpersTest, ChartFormatters) {
  platform::Locale::setCurrent("en_US");
  const Date evening = at("Asia/Shanghai", 2016, 3, 5, 21, 7, 8);
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringForMainFromDate(evening), "2016-Mar-05-21-07-08");
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringFromDate(evening), "2016-03-05-21-07-08");
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringFromDateForHNJ(evening), "2016-3月-05-21-07-08");
  EXPECT_EQ(NXGraphicKOVAIIDate::getSystemDateString(evening), "Mar 5, 2016");
  std::string shortText = NXGraphicKOVAIIDate::getShortTimeAndDateString(evening);
  EXPECT_EQ(shortText, "3/5/16, 9:07\u202fPM");
  EXPECT_EQ(NXGraphicKOVAIIDate::getShortTimeAndDateDate(shortText), at("Asia/Shanghai", 2016, 3, 5, 21, 7));
  EXPECT_EQ(NXGraphicKOVAIIDate::getNowDateString(), "2015-06-15-08-00-00");
  EXPECT_EQ(NXGraphicKOVAIIDate::shareIIDate(), NXGraphicKOVAIIDate::shareIIDate());

  // The locale of formatterForMain is the one current when the instance was made.
  platform::Locale::setCurrent("zh_Hans_CN");
  EXPECT_EQ(NXGraphicKOVAIIDate::getStringForMainFromDate(evening), "2016-Mar-05-21-07-08");
}

// The cases expect rounding to the nearest five minutes (10:12 to 10:10, 10:13:20 to 10:15, 10:58
// to 11:00, 23:58 to 00:00 the next day). Times from 00:00 to 00:02 give 00:05 instead of 00:00,
// and the input's seconds are kept.
TEST_F(DateHelpersTest, FiveMinuteMarks) {
  struct Case {
    int hour, minute, second;
    int expectedHour, expectedMinute;
  };
  const Case cases[] = {
      {10, 13, 20, 10, 15}, {10, 14, 0, 10, 15}, {10, 12, 0, 10, 10}, {10, 10, 0, 10, 10},
      {10, 58, 0, 11, 0},   {0, 0, 0, 0, 5},     {0, 1, 30, 0, 5},    {0, 2, 0, 0, 5},
      {0, 3, 0, 0, 5},      {0, 6, 0, 0, 5},     {0, 10, 0, 0, 10},   {23, 58, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Date date = at("Asia/Shanghai", 2016, 3, 5, c.hour, c.minute, c.second);
    // Only the 23:58 case rolls its expectation over to the 6th.
    Date expected =
        at("Asia/Shanghai", 2016, 3, c.hour == 23 ? 6 : 5, c.expectedHour, c.expectedMinute, c.second);
    EXPECT_EQ(NXCommDateClass::formateAMDate5Min(date), expected) << c.hour << ":" << c.minute;
  }
  // With a second argument: the date's own day (5) returns the date unchanged, a later day (9)
  // returns 23:59:59 on the 9th of the same month, and a day February 2015 lacks (30) returns
  // nothing.
  Date date = at("Asia/Shanghai", 2016, 3, 5, 8);
  EXPECT_EQ(NXCommDateClass::formateAMDate5Min(date, 5), date);
  EXPECT_EQ(NXCommDateClass::formateAMDate5Min(date, 9), at("Asia/Shanghai", 2016, 3, 9, 23, 59, 59));
  EXPECT_FALSE(NXCommDateClass::formateAMDate5Min(at("Asia/Shanghai", 2015, 2, 5), 30));
}

TEST_F(DateHelpersTest, CalendarArithmetic) {
  const char* sh = "Asia/Shanghai";
  // Weeks begin on Monday. A Sunday maps forward to the next Monday, and a Thursday early in
  // January maps back into the previous year.
  EXPECT_EQ(NXCommDateClass::getWeekBeginDate(at(sh, 2016, 3, 7, 10)), "2016-03-07");   // Monday
  EXPECT_EQ(NXCommDateClass::getWeekBeginDate(at(sh, 2016, 3, 12, 10)), "2016-03-07");  // Saturday
  EXPECT_EQ(NXCommDateClass::getWeekBeginDate(at(sh, 2016, 3, 13, 10)), "2016-03-14");  // Sunday
  EXPECT_EQ(NXCommDateClass::getWeekBeginDate(at(sh, 2019, 1, 3, 10)), "2018-12-31");
  EXPECT_EQ(NXCommDateClass::getWeekDayInfoWithDate(at(sh, 2016, 3, 13, 0, 30)), 1);
  EXPECT_EQ(NXCommDateClass::getWeekDayStringWithDate(at(sh, 2016, 3, 12)), "周六");

  // Checks the century rule (1900 has 28 days in February, 2000 has 29). Month 13 is expected to
  // give 31.
  for (auto [month, year, days] : {std::tuple{2, 2016, 29},
                                   {2, 1900, 28},
                                   {2, 2000, 29},
                                   {2, 2015, 28},
                                   {4, 2015, 30},
                                   {11, 2015, 30},
                                   {12, 2015, 31},
                                   {13, 2015, 31}}) {
    EXPECT_EQ(NXCommDateClass::getDayCountOfMonth(month, year), days) << month << "/" << year;
  }
  // Counts the months touched, both ends included: November to February is 4, and two dates in
  // February give 1.
  EXPECT_EQ(NXCommDateClass::getMonthDate(at(sh, 2015, 11, 30), at(sh, 2016, 2, 1)), 4);
  EXPECT_EQ(NXCommDateClass::getMonthDate(at(sh, 2016, 2, 1), at(sh, 2016, 2, 29)), 1);

  // Counts calendar days rather than hours: 23:00 on Feb 28 to 01:00 on Mar 1, 2016 is 2. Mar 1
  // back to Dec 31 is -61 (31 + 29 + 1, negated). 08:00:59 to 08:02:01 compares whole minutes,
  // which gives 120 seconds.
  EXPECT_EQ(NXCommDateClass::daysWithinEraFromDateYQ(at(sh, 2016, 2, 28, 23), at(sh, 2016, 3, 1, 1)), 2);
  EXPECT_EQ(NXCommDateClass::daysWithinEraFromDate(at(sh, 2016, 3, 1, 1), at(sh, 2015, 12, 31, 23)), -61);
  EXPECT_EQ(NXCommDateClass::getIntervalBeginDate(at(sh, 2016, 3, 5, 8, 0, 59), at(sh, 2016, 3, 5, 8, 2, 1)),
            120);
  EXPECT_EQ(NXCommDateClass::getZeroSecondsDate(at(sh, 2016, 3, 5, 8, 7, 30).addingSeconds(0.25)),
            at(sh, 2016, 3, 5, 8, 7));
  EXPECT_EQ(NXCommDateClass::getDateWith00SecondWithDate(at(sh, 2016, 3, 5, 8, 7, 30)),
            at(sh, 2016, 3, 5, 8, 7));
  // 01:02:03 is 3600 + 120 + 3 = 3723 seconds after midnight.
  EXPECT_EQ(NXCommDateClass::getSecondFromZeroTimer(at(sh, 2016, 3, 5, 1, 2, 3)), 3723);
  // Now is 2015-06-15 08:00:00 in Shanghai.
  EXPECT_EQ(NXCommDateClass::combinationDate(at(sh, 2016, 3, 5, 21, 30)), at(sh, 2016, 3, 5, 8));
}

// Against now, 2015-06-15 08:00 Shanghai: 23:00 later that day is 今天, 00:01 on the 14th is 昨天, and
// older dates fall back to getSystemDateString.
TEST_F(DateHelpersTest, TodayAndYesterday) {
  const char* sh = "Asia/Shanghai";
  EXPECT_EQ(NXCommDateClass::getMeasureInfoOfDate(at(sh, 2015, 6, 15, 23)), "今天");
  EXPECT_EQ(NXCommDateClass::getMeasureInfoOfDate(at(sh, 2015, 6, 14, 0, 1)), "昨天");
  EXPECT_EQ(NXCommDateClass::getMeasureInfoOfDate(at(sh, 2015, 6, 13, 12)),
            NXCommDateClass::getSystemDateString(at(sh, 2015, 6, 13, 12)));
  EXPECT_EQ(NXCommDateClass::getNextDay(at(sh, 2015, 6, 13)), at(sh, 2015, 6, 14));
}

}  // namespace
