/*
 * Checks date formatting, parsing and calendar arithmetic across locales and time zones against
 * one fixed moment. It also covers the notice sent when the device zone changes, whole-text regex
 * matching and half-even decimal rounding. The fixture sets up an environment whose device zone,
 * used by default formatters, the tests expect to be Asia/Shanghai.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberText.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Date;
using platform::DateFormatter;
using platform::TimeZone;

class DatesTest : public nxtest::TestEnvironment {};

// 2015-03-01 04:05:06 UTC, a Sunday.
constexpr Date kMoment{1425182706};

TEST_F(DatesTest, PatternsInTwoLocalesAndTwoZones) {
  struct Case {
    const char* pattern;
    const char* locale;
    const char* zone;
    const char* expected;
  };
  // One instant falls on different local days. Shanghai is eight hours ahead of UTC and New York
  // five behind on this date, so 04:05 UTC reads 12:05 on 1 March and 23:05 on 28 February;
  // Kolkata adds 5:30, giving 09:35.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "en_US", "Asia/Shanghai", "2015-03-01 12:05:06"},
      {"yyyy-MM-dd HH:mm:ss", "en_US", "America/New_York", "2015-02-28 23:05:06"},
      {"EEEE, MMM d h:mm a", "en_US", "Asia/Shanghai", "Sunday, Mar 1 12:05 PM"},
      {"EEEE, MMM d h:mm a", "en_US", "America/New_York", "Saturday, Feb 28 11:05 PM"},
      {"yyyy年M月d日 EEEE", "zh_Hans_CN", "Asia/Shanghai", "2015年3月1日 星期日"},
      {"yyyy年M月d日 EEEE", "zh_Hans_CN", "America/New_York", "2015年2月28日 星期六"},
      {"MM-dd HH:mm", "zh_Hans_CN", "Asia/Kolkata", "03-01 09:35"},
  };
  for (const Case& c : cases) {
    DateFormatter formatter;
    formatter.setDateFormat(c.pattern);
    formatter.setLocale(c.locale);
    formatter.setTimeZone(*TimeZone::named(c.zone));
    EXPECT_EQ(formatter.string(kMoment), c.expected) << c.pattern << " " << c.zone;
  }
}

TEST_F(DatesTest, ParsingTakesUnpaddedFieldsAndRefusesJunk) {
  auto zone = *TimeZone::named("Asia/Shanghai");
  // Unpadded month, day, minute and second fields parse to the same moment as padded ones.
  EXPECT_EQ(platform::parseDate("2015-3-1 12:5:6", "yyyy-MM-dd HH:mm:ss", "en_US", zone), kMoment);
  EXPECT_EQ(platform::parseDate("2015-03-01 12:05:06", "yyyy-MM-dd HH:mm:ss", "en_US", zone), kMoment);
  // The strict parser refuses trailing text, words, empty input and a thirteenth month.
  EXPECT_FALSE(platform::parseDate("2015-03-01 12:05:06 trailing", "yyyy-MM-dd HH:mm:ss", "en_US", zone));
  EXPECT_FALSE(platform::parseDate("yesterday", "yyyy-MM-dd", "en_US", zone));
  EXPECT_FALSE(platform::parseDate("", "yyyy-MM-dd", "en_US", zone));
  EXPECT_FALSE(platform::parseDate("2015-13-01", "yyyy-MM-dd", "en_US", zone));

  DateFormatter lenient;
  lenient.setDateFormat("yyyy-MM-dd");
  lenient.setLocale("en_US");
  lenient.setLenient(true);
  // The lenient formatter rolls month 13 into January of the next year. Both sides use the same
  // formatter and zone, so the equality holds in any zone.
  EXPECT_EQ(lenient.date("2015-13-01"), lenient.date("2016-01-01"));
}

TEST_F(DatesTest, StylesAndDeviceZone) {
  DateFormatter formatter;
  formatter.setLocale("en_US");
  formatter.setDateStyle(DateFormatter::Style::Medium);
  EXPECT_EQ(formatter.string(kMoment), "Mar 1, 2015");
  EXPECT_EQ(formatter.timeZone().identifier(), "Asia/Shanghai");
  EXPECT_EQ(TimeZone::device().secondsFromGmt(kMoment), 8 * 3600);
  // -(3 * 3600 + 1800) is minus three and a half hours, -12600 seconds, and it is returned
  // unchanged.
  EXPECT_EQ(TimeZone::fixedOffset(-(3 * 3600 + 1800)).secondsFromGmt(kMoment), -(3 * 3600 + 1800));
  // An unknown zone name gives a result that tests false, not a fallback zone.
  EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis"));
}

TEST_F(DatesTest, CalendarDayStartsAndFieldsFollowTheZone) {
  platform::Calendar shanghai(*TimeZone::named("Asia/Shanghai"));
  platform::Calendar kolkata(*TimeZone::named("Asia/Kolkata"));
  EXPECT_EQ(shanghai.startOfDay(kMoment).secondsSince1970, 1425139200);  // 2015-03-01 00:00 +0800
  EXPECT_EQ(kolkata.startOfDay(kMoment).secondsSince1970, 1425148200);   // 2015-03-01 00:00 +0530
  auto parts = shanghai.components(kMoment);
  EXPECT_EQ(parts.year, 2015);
  EXPECT_EQ(parts.month, 3);
  // Weekdays count from Sunday as 1.
  EXPECT_EQ(parts.weekday, 1);
  EXPECT_EQ(shanghai.addingDays(kMoment, 1).secondsSince1970, kMoment.secondsSince1970 + 86400);
  // Out-of-range components are normalised: month 13 of 2015 becomes January 2016.
  EXPECT_EQ(shanghai.date({2015, 13, 1}).secondsSince1970, shanghai.date({2016, 1, 1}).secondsSince1970);
}

TEST_F(DatesTest, DeviceZoneChangeIsAnnounced) {
  int notices = 0;
  platform::NotificationCenter::defaultCenter().addObserver(
      this, platform::kSystemTimeZoneDidChange, [&](const platform::Notification&) { ++notices; });
  auto generation = TimeZone::deviceGeneration();
  TimeZone::setDevice(*TimeZone::named("Asia/Kolkata"));
  // Setting the same zone a second time posts nothing, so two calls yield one notice.
  TimeZone::setDevice(*TimeZone::named("Asia/Kolkata"));
  EXPECT_EQ(notices, 1);
  EXPECT_GT(TimeZone::deviceGeneration(), generation);
}

TEST(RegexTest, WholeTextMatchWithUnicodeClasses) {
  EXPECT_TRUE(platform::regexMatchesEntirely("^1[3-9]\\d{9}$", "13812345678"));
  // Without anchors the whole text must still match, so twelve digits fail an eleven-digit
  // pattern.
  EXPECT_FALSE(platform::regexMatchesEntirely("1[3-9]\\d{9}", "138123456789"));
  // \w and \d follow Unicode classes, matching CJK letters and Arabic-Indic digits.
  EXPECT_TRUE(platform::regexMatchesEntirely("\\w+", "血压abc"));
  EXPECT_TRUE(platform::regexMatchesEntirely("\\d+", "١٢٣"));
  // An invalid pattern yields false instead of throwing.
  EXPECT_FALSE(platform::regexMatchesEntirely("(", "("));
  EXPECT_EQ(platform::regexMatches("\\d+", "a1b22c333"), (std::vector<std::string>{"1", "22", "333"}));
}

TEST(NumberTextTest, RoundsHalfEven) {
  // Exact halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 16.25 becomes 16.2.
  EXPECT_EQ(platform::formatDecimal(16.25, 1), "16.2");
  EXPECT_EQ(platform::formatDecimal(16.35, 1), "16.4");
  EXPECT_EQ(platform::formatDecimal(16, 1), "16.0");
  EXPECT_EQ(platform::formatDecimal(2.5, 0), "2");
  EXPECT_EQ(platform::formatDecimal(3.5, 0), "4");
  EXPECT_EQ(platform::formatDecimal(12345.0, 0), "12345");
}

}  // namespace
