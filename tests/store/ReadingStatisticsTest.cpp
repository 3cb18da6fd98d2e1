// Share texts, display widths, statistics, time-of-day filters, look-ups and target identifiers.

#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using platform::Date;
using platform::Value;
using Controller = NXCommDataController;

// 2015-06-15 00:00:00 in Shanghai, the test's local day.
constexpr double kLocalMidnight = nxtest::kTestStartSeconds - 8 * 3600;
// One day in seconds, for localTime's day offset.
constexpr double kDay = 86400;

// Hours after local midnight of the day dayOffset days from the test day; e.g. localTime(12, -3)
// is noon three days earlier.
Date localTime(double hours, double dayOffset = 0) {
  return Date{kLocalMidnight + dayOffset * kDay + hours * 3600};
}

// The signed-in account holder "holder" (number 100).
class ReadingStatisticsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    holder = makeUser("holder", 100);
    NXUserDatabaseControllerYQ::setCurrentUser("holder");
  }
  // Inserts straight into the context and attaches to the holder without saving. The data
  // identifier is built from the whole seconds, so every instant gets its own.
  std::shared_ptr<BPMeasureResult> measured(Date at, std::int64_t sys, std::int64_t dia = 80,
                                            std::int64_t pulse = 70) {
    auto reading = context()->insertNewObject<BPMeasureResult>();
    reading->setSys(sys);
    reading->setDia(dia);
    reading->setPulse(pulse);
    reading->setBpMeasureDate(at);
    reading->setBpDataID("id-" + std::to_string(static_cast<long long>(at.secondsSince1970)));
    holder->addBpMeasureResultObject(reading);
    return reading;
  }
  // A missing systolic becomes -1 so result length and order stay checkable.
  static std::vector<std::int64_t> systolics(const Controller::Readings& readings) {
    std::vector<std::int64_t> values;
    for (const auto& reading : readings) values.push_back(reading->sys().value_or(-1));
    return values;
  }

  std::shared_ptr<User> holder;
};

// The unit switch is global, so mmHg is set explicitly first. The texts come back in the order of
// the readings passed, so the later reading leads the second list.
TEST_F(ReadingStatisticsTest, TheShareTextOfAReadingIsByteExact) {
  platform::Locale::setCurrent("en_GB");
  NXCommUnitClass::changeBPUnitTommHg();
  auto example = measured(localTime(8), 128, 82, 71);
  EXPECT_EQ(Controller::obtainBPShareInformation({example}),
            std::vector<std::string>{"时间: 15 Jun 2015 08:00\r\n"
                                     "高压: 128 mmHg\r\n"
                                     "低压: 82 mmHg\r\n"
                                     "心率: 71 次/分\r\n"});

  // kPa values have one decimal: 128 mmHg × 0.1333 ≈ 17.06 → 17.1, 82 → 10.9, 120 → 16.0, 90 →
  // 12.0.
  NXCommUnitClass::changeBPUnitTokPa();
  auto second = measured(localTime(21, 1), 120, 90, 64);
  EXPECT_EQ(Controller::obtainBPShareInformation({second, example}),
            (std::vector<std::string>{
                "时间: 16 Jun 2015 21:00\r\n高压: 16.0 kPa\r\n低压: 12.0 kPa\r\n心率: 64 次/分\r\n",
                "时间: 15 Jun 2015 08:00\r\n高压: 17.1 kPa\r\n低压: 10.9 kPa\r\n心率: 71 次/分\r\n"}));
  EXPECT_TRUE(Controller::obtainBPShareInformation({}).empty());
}

// Each case fixes one width, with the empty string at 0.
TEST_F(ReadingStatisticsTest, TheDisplayWidthCountsTheNonZeroBytesOfEachCharacter) {
  const std::pair<const char*, int> cases[] = {{"abc", 3}, {"张伟", 4}, {"", 0}, {"Li 明", 5}, {"一", 1}};
  for (const auto& [text, width] : cases) EXPECT_EQ(Controller::convertToInt(text), width) << text;
}

// Averages are plain means: (120 + 135 + 118) / 3 = 373 / 3 systolic, (80 + 88 + 76) / 3 = 244 / 3
// diastolic. Pulse comes back as a pair, largest first.
TEST_F(ReadingStatisticsTest, StatisticsOverAListOfReadings) {
  Controller::Readings readings = {measured(localTime(7), 120, 80, 70), measured(localTime(8), 135, 88, 82),
                                   measured(localTime(9), 118, 76, 64)};
  EXPECT_EQ(Controller::getTheLargestSYS(readings), 135);
  EXPECT_EQ(Controller::getTheLowestSYS(readings), 118);
  EXPECT_EQ(Controller::getTheLargestDIA(readings), 88);
  EXPECT_EQ(Controller::getTheLowestDIA(readings), 76);
  auto pulse = Controller::getTheLargeAndLowestPulse(readings);
  ASSERT_TRUE(pulse);
  EXPECT_EQ((*pulse)[0], 82);
  EXPECT_EQ((*pulse)[1], 64);
  auto average = Controller::getTheAverageSysAndDia(readings);
  ASSERT_TRUE(average);
  EXPECT_DOUBLE_EQ((*average)[0], 373.0 / 3);
  EXPECT_DOUBLE_EQ((*average)[1], 244.0 / 3);

  // Every statistic gives nullopt on an empty list.
  EXPECT_EQ(Controller::getTheLowestSYS({}), std::nullopt);
  EXPECT_EQ(Controller::getTheLargestDIA({}), std::nullopt);
  EXPECT_EQ(Controller::getTheLargeAndLowestPulse({}), std::nullopt);
  EXPECT_EQ(Controller::getTheAverageSysAndDia({}), std::nullopt);
}

// first (15:00 of day 0) and last (01:00 of day 1) widen to whole days, so 106 on day 2 is out.
// The window's days (30 ahead, 3 back) are ignored, leaving 07:00–12:00: 102 and 103 on the edges
// and 104 at 07:30 are kept, 101 and 105 are not.
TEST_F(ReadingStatisticsTest, TheTimeOfDayFilterIncludesBothEnds) {
  measured(localTime(6.5), 101);
  measured(localTime(7), 102);
  measured(localTime(12), 103);
  measured(localTime(7.5, 1), 104);
  measured(localTime(20, 1), 105);
  measured(localTime(8, 2), 106);  // outside the day range
  ASSERT_TRUE(save());
  Date first = localTime(15), last = localTime(1, 1);
  // Only the time of day of the start and end times counts, not their day.
  auto kept = Controller::obtainBPDataFilterViaStartDate(first, last, localTime(7, 30), localTime(12, -3));
  std::vector<std::int64_t> values = systolics(kept);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<std::int64_t>{102, 103, 104}));
  // A start time of day later than the end (20:00 to 06:00) keeps nothing; the window does not
  // wrap past midnight.
  EXPECT_TRUE(Controller::obtainBPDataFilterViaStartDate(first, last, localTime(20), localTime(6)).empty());
  EXPECT_TRUE(Controller::filterBpInfoWithBeginDate(first, last).empty());

  // The time-of-day formatter keeps the zone it was made in.
  EXPECT_EQ(Controller::obtainSecondsTime(localTime(7)), 7 * 3600);
  // The device zone is switched after the first call, and the result stays 25200.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Europe/London"));
  EXPECT_EQ(Controller::obtainSecondsTime(localTime(7)), 7 * 3600);
}

// orphan has no owner, so neither the holder's look-up nor one with a null user finds it.
TEST_F(ReadingStatisticsTest, LookUpsByIdentifierAndDateOnlyFindTheUsersReadings) {
  auto early = measured(localTime(7), 101);
  auto late = measured(localTime(9), 102);
  measured(localTime(11), 103);
  auto orphan = context()->insertNewObject<BPMeasureResult>();
  orphan->setBpDataID("orphan");
  ASSERT_TRUE(save());

  EXPECT_EQ(Controller::getBPMeasureResultWithDataID(*late->bpDataID(), holder), late);
  EXPECT_EQ(Controller::getBPMeasureResultWithDataID("orphan", holder), nullptr);
  EXPECT_EQ(Controller::getBPMeasureResultWithDataID("orphan", nullptr), nullptr);
  // The before-date look-up includes the instant itself (102 at 09:00) and leaves 103 out. The
  // flag chooses ascending or descending order.
  EXPECT_EQ(systolics(Controller::getBPMeasureResultBeforeDate(localTime(9), true, holder)),
            (std::vector<std::int64_t>{101, 102}));
  EXPECT_EQ(systolics(Controller::getBPMeasureResultBeforeDate(localTime(9), false, holder)),
            (std::vector<std::int64_t>{102, 101}));
  EXPECT_TRUE(Controller::getBPMeasureResultBeforeDate(localTime(9), true, nullptr).empty());
  // 23:54 of the test day counts as today and the next midnight does not.
  EXPECT_TRUE(Controller::isToday(localTime(23.9)));
  EXPECT_FALSE(Controller::isToday(localTime(0, 1)));
}

// Expectations as the code gives them: 1 with no reading on day 6, 2 with one, and 0 once each of
// days 0 to 6 has a reading.
TEST_F(ReadingStatisticsTest, ContinuityCountsBackFromTheGivenDay) {
  Date day = localTime(10, 6);
  EXPECT_EQ(Controller::daysOfContinousMeasurement(day), 1) << "no reading on the day itself";
  measured(localTime(8, 6), 120);
  EXPECT_EQ(Controller::daysOfContinousMeasurement(day), 2);
  for (int back = 1; back < 7; ++back) measured(localTime(8, 6 - back), 120);
  EXPECT_EQ(Controller::daysOfContinousMeasurement(day), 0);
}

TEST_F(ReadingStatisticsTest, TargetIdentifiersPadTheirValues) {
  // The 0.9 seconds are dropped, so every identifier starts with 1434326400.
  Date at{nxtest::kTestStartSeconds + 0.9};
  // Systolic and diastolic are each padded to three digits (95 → 095, 60 → 060), and 1000 keeps
  // all four.
  EXPECT_EQ(Controller::obtainTargetBPUniquenessDataIDViaTargetSYS(95, 60, at), "1434326400095060");
  EXPECT_EQ(Controller::obtainTargetBPUniquenessDataIDViaTargetSYS(120, 80, at), "1434326400120080");
  EXPECT_EQ(Controller::obtainTargetBPUniquenessDataIDViaTargetSYS(5, 1000, at), "14343264000051000");
  EXPECT_EQ(Controller::obtainTargetScaleUniquenessDataIDViaTargetWeight(5.0f, at), "1434326400500");
  EXPECT_EQ(Controller::obtainTargetScaleUniquenessDataIDViaTargetWeight(50.0f, at), "1434326400500");
  EXPECT_EQ(Controller::obtainTargetScaleUniquenessDataIDViaTargetWeight(0.25f, at), "1434326400300");
  EXPECT_EQ(Controller::obtainTargetScaleUniquenessDataIDViaTargetWeight(123.4f, at), "14343264001234");
  // Steps are padded on the right to five digits (7 → 70000, 1234 → 12340). Six digits stay as
  // they are.
  EXPECT_EQ(Controller::obtainTargetActivityUniquenessDataIDViaTargetStep(7, at), "143432640070000");
  EXPECT_EQ(Controller::obtainTargetActivityUniquenessDataIDViaTargetStep(1234, at), "143432640012340");
  EXPECT_EQ(Controller::obtainTargetActivityUniquenessDataIDViaTargetStep(123456, at), "1434326400123456");
}

// The stored list matches device names as case-sensitive patterns ("KA1?L" matches, "ka10l" does
// not). A match on an entry with status 2 counts as not on sale.
TEST_F(ReadingStatisticsTest, DevicesOnSaleLocaleAndIdentifiers) {
  EXPECT_FALSE(Controller::checkOnSellDeviceWithDeviceName("KA10L")) << "the list is never written";
  platform::UserDefaults::standard().set(
      "OnSellDevice", Value::makeArray({Value::makeDictionary({{"DeviceType", "KA10L"}, {"Status", 1}}),
                                        Value::makeDictionary({{"DeviceType", "BPV20"}, {"Status", 2}})}));
  EXPECT_TRUE(Controller::checkOnSellDeviceWithDeviceName("KA10L"));
  EXPECT_TRUE(Controller::checkOnSellDeviceWithDeviceName("KA1?L"));
  EXPECT_FALSE(Controller::checkOnSellDeviceWithDeviceName("ka10l"));
  EXPECT_FALSE(Controller::checkOnSellDeviceWithDeviceName("BP*")) << "status 2";

  EXPECT_FALSE(Controller::isUSAOrCanada());
  platform::Locale::setCurrent("en_CA");
  EXPECT_TRUE(Controller::isUSAOrCanada());
  // macAddress returns a 36-character value and the same one on the next call.
  std::string identifier = Controller::macAddress();
  EXPECT_EQ(identifier.size(), 36u);
  EXPECT_EQ(Controller::macAddress(), identifier);
  EXPECT_EQ(Controller::GetCurrentLanguage(), "zh-Hans");
}

// Minutes become hours and minutes, singular at 1: 125 → "2 hrs 5 mins", 61 → "1 hr 1 min", 480 →
// "8 hrs 0 min". An empty sleep time leaves blanks, and empty calories become 0.
TEST_F(ReadingStatisticsTest, ActivityShareTextsAndTheirDictionaries) {
  platform::UserDefaults::standard().setString("LengthUnit", "km");
  platform::Array days = {Value::makeDictionary({{"Date", "2015-06-15"},
                                                 {"Steps", "8000"},
                                                 {"Distance", "5.2"},
                                                 {"ActiveTime", "125"},
                                                 {"SleepTime", ""},
                                                 {"ActiveCalories", ""}}),
                          Value::makeDictionary({{"Date", "2015-06-16"},
                                                 {"Steps", "10"},
                                                 {"Distance", "0.1"},
                                                 {"ActiveTime", "61"},
                                                 {"SleepTime", "480"},
                                                 {"ActiveCalories", "120"}})};
  EXPECT_EQ(Controller::obtainLW10SShareInformation(days),
            (std::vector<std::string>{
                "Date: 2015-06-15\r\nActivity Time: 2 hrs 5 mins\r\nSteps: 8000\r\nDistance: 5.2 km\r\n"
                "Sleep Time:  hr  min\r\nBurning Calories: 0\r\n",
                "Date: 2015-06-16\r\nActivity Time: 1 hr 1 min\r\nSteps: 10\r\nDistance: 0.1 km\r\n"
                "Sleep Time: 8 hrs 0 min\r\nBurning Calories: 120\r\n"}));
  // The distance suffix follows the LengthUnit default.
  platform::UserDefaults::standard().setString("LengthUnit", "mile");
  EXPECT_NE(Controller::obtainLW10SShareInformation(days)[1].find("Distance: 0.1 mile(s)\r\n"),
            std::string::npos);
  // The dictionary form holds the same formatted strings under the share text's labels, with the
  // distance number only.
  EXPECT_EQ(Controller::getAMShareDicInformationWithDataArray(days)[0],
            Value::makeDictionary({{"Date", "2015-06-15"},
                                   {"Activity Time", "2 hrs 5 mins"},
                                   {"Steps", "8000"},
                                   {"Distance", "5.2"},
                                   {"Sleep Time", " hr  min"},
                                   {"Burning Calories", "0"}}));
}

}  // namespace
}  // namespace storetest
