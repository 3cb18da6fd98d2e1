/*
 * Tests NXCommDataController's read-side queries against a store fixture with a signed-in account
 * holder and one family member. The tests cover which person counts as current, which readings
 * fall in a period, how the holder's lists are ordered and filtered, and how identifiers are
 * built. SetUp creates both users and signs the holder in. choose writes the CurrentMemberUserID
 * default, which the queries read to switch between holder and member. reading places readings by
 * seconds after local midnight, and systolics reduces a result to its systolic values, with sorted
 * applied wherever the query's order is not under test.
 */
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using Queries = NXCommDataController;

// 2015-06-15 00:00:00 in Shanghai, the test's local day.
constexpr double kLocalMidnight = nxtest::kTestStartSeconds - 8 * 3600;
// Seconds in one day, used to step from the first local day to the next.
constexpr double kDay = 86400;

// A reading without a systolic value becomes -1, so it still takes a slot and a count mismatch
// stays visible.
std::vector<std::int64_t> systolics(const std::vector<std::shared_ptr<BPMeasureResult>>& readings) {
  std::vector<std::int64_t> values;
  for (const auto& reading : readings) values.push_back(reading->sys().value_or(-1));
  return values;
}

// Takes its argument by value and returns it sorted, for queries whose result order is not part of
// the expectation.
std::vector<std::int64_t> sorted(std::vector<std::int64_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// An account holder "holder" (number 100) with a family member 200 (GUID "m-200"); the holder is signed in.
class ReadingQueriesTest : public StoreFixture {
 protected:
  // The member's GUID is set so getMemberUserUN has "m-200" to return. The holder is signed in
  // last, after both users exist.
  void SetUp() override {
    StoreFixture::SetUp();
    holder = makeUser("holder", 100);
    member = makeMember(holder, 200);
    member->setMemberGUID("m-200");
    NXUserDatabaseControllerYQ::setCurrentUser("holder");
  }
  // A reading `seconds` after local midnight of the test day.
  std::shared_ptr<BPMeasureResult> reading(double seconds, std::int64_t sys) {
    // makeReading takes an offset from kTestStartSeconds, so the 8-hour gap to kLocalMidnight is
    // subtracted: reading(0, …) passes -28800 and lands exactly on local midnight.
    auto made = makeReading(seconds - (nxtest::kTestStartSeconds - kLocalMidnight), sys);
    return made;
  }
  // An empty Value stands for "no member chosen", which every test treats as the holder.
  void choose(platform::Value memberID) {
    platform::UserDefaults::standard().set("CurrentMemberUserID", memberID);
  }

  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> member;
};

// Both the string "200" and the integer 200 select the member. The holder's own number "100" and
// an unknown "999" fall back to the holder's account name.
TEST_F(ReadingQueriesTest, TheCurrentMemberFollowsCurrentMemberUserID) {
  struct Case {
    platform::Value chosen;
    bool isMember;
    const char* accountName;
  };
  const Case cases[] = {
      {platform::Value(), false, "holder"},
      {"100", false, "holder"},
      {"200", true, "m-200"},
      {200, true, "m-200"},
      {"999", false, "holder"},
  };
  // Each case overwrites the default left by the previous one, so the order of cases does not
  // matter.
  for (const Case& c : cases) {
    choose(c.chosen);
    EXPECT_EQ(Queries::getMemberUser() != nullptr, c.isMember) << c.chosen.description();
    EXPECT_EQ(Queries::getMemberUserUN(), c.accountName) << c.chosen.description();
  }
  // With "0" as the current user there is no holder either, so both queries come back empty rather
  // than falling back.
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  EXPECT_EQ(Queries::getMemberUser(), nullptr);
  EXPECT_EQ(Queries::getMemberUserUN(), std::nullopt);
}

// The four holder readings sit one second either side of the two-day period. Only 102 and 103 are
// inside once begin (15:00 of day one) and end (00:01 of day two) are widened to whole days.
TEST_F(ReadingQueriesTest, APeriodHoldsWholeLocalDaysOfTheCurrentPersonOnly) {
  holder->addBpMeasureResultObject(reading(-1, 101));            // 23:59:59 the day before
  holder->addBpMeasureResultObject(reading(0, 102));             // 00:00:00 of the first day
  holder->addBpMeasureResultObject(reading(kDay + 86399, 103));  // 23:59:59 of the last day
  holder->addBpMeasureResultObject(reading(2 * kDay, 104));      // 00:00:00 the day after
  member->addBpMeasureReasultObject(reading(3600, 201));
  ASSERT_TRUE(save());
  // Any time of day on the first and last day widens to the whole day.
  platform::Date begin{kLocalMidnight + 15 * 3600}, end{kLocalMidnight + kDay + 60};

  // Unlike getMemberUserUN, an unknown member "999" yields no readings here instead of the
  // holder's.
  const std::pair<platform::Value, std::vector<std::int64_t>> cases[] = {
      {platform::Value(), {102, 103}}, {"100", {102, 103}}, {"200", {201}}, {"999", {}}};
  for (const auto& [chosen, expected] : cases) {
    choose(chosen);
    EXPECT_EQ(sorted(systolics(Queries::getBPMInfoIntervalBeginDate(begin, end))), expected)
        << chosen.description();
  }
  // obtainBPInfoDate takes only a day and returns that day's readings of the chosen member: 201 at
  // 01:00.
  choose("200");
  EXPECT_EQ(systolics(Queries::obtainBPInfoDate(begin)), (std::vector<std::int64_t>{201}));
  // Back to the holder for the remaining queries.
  choose(platform::Value());
  // Exact instants are not widened; an array filter leaves the end out.
  EXPECT_EQ(sorted(systolics(Queries::getBPMInfoIntervalBeginDateWithHour(
                platform::Date{kLocalMidnight}, platform::Date{kLocalMidnight + 1}))),
            (std::vector<std::int64_t>{102}));
  // The array filter keeps the order of the array it is given, so its result is compared unsorted.
  // 103 sits exactly on the end instant and is dropped, and 104 lies past it.
  auto all = Queries::getAllBPMInfo();
  EXPECT_EQ(systolics(Queries::getBPMInfoIntervalBeginDateWithHourFromArray(
                platform::Date{kLocalMidnight - 1}, platform::Date{kLocalMidnight + kDay + 86399}, all)),
            (std::vector<std::int64_t>{101, 102}));
}

// Readings are added out of time order (112 before 111), so the ascending and descending results
// prove a sort by measurement time rather than by insertion.
TEST_F(ReadingQueriesTest, HolderQueriesSortByMeasurementTimeAndLeaveMembersOut) {
  holder->addBpMeasureResultObject(reading(7200, 112));
  holder->addBpMeasureResultObject(reading(3600, 111));
  auto imported = reading(10800, 113);
  imported->setBpResultSource(4);
  holder->addBpMeasureResultObject(imported);
  auto measured = reading(14400, 114);
  measured->setBpResultSource(0);
  holder->addBpMeasureResultObject(measured);
  member->addBpMeasureReasultObject(reading(18000, 201));

  EXPECT_EQ(systolics(Queries::getAllBPMInfoWithAscend(true)),
            (std::vector<std::int64_t>{111, 112, 113, 114}));
  EXPECT_EQ(systolics(Queries::getAllBPMInfoWithAscend(false)),
            (std::vector<std::int64_t>{114, 113, 112, 111}));
  // 114, measured at 04:00, is the latest of the holder's readings. The member's 201 at 05:00 is
  // not considered.
  EXPECT_EQ(Queries::getBPNewestInfo()->sys(), 114);
  // Readings without a source are kept: only the health store's are left out.
  EXPECT_EQ(systolics(Queries::getAllBPMInfoWithoutHealthKitData()),
            (std::vector<std::int64_t>{111, 112, 114}));
  // The same filter is checked again after saving, so it gives the same answer on unsaved and
  // stored readings.
  ASSERT_TRUE(save());
  EXPECT_EQ(systolics(Queries::getAllBPMInfoWithoutHealthKitData()),
            (std::vector<std::int64_t>{111, 112, 114}));
  // Equal begin and end at local midnight still cover that whole day, so all four holder readings
  // come back, newest first because ascending is false.
  EXPECT_EQ(systolics(Queries::getBPMeasureResultFromDate(platform::Date{kLocalMidnight},
                                                          platform::Date{kLocalMidnight}, false, holder)),
            (std::vector<std::int64_t>{114, 113, 112, 111}));
  // Without a signed-in holder the list is empty and there is no newest reading.
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  EXPECT_TRUE(Queries::getAllBPMInfoWithAscend(true).empty());
  EXPECT_EQ(Queries::getBPNewestInfo(), nullptr);
}

// Only a member reading exists at first, so the holder's day gives nullopt, not an empty list.
// After two holder readings the day lists them newest first: 112 at 02:00 before 111 at 01:00.
TEST_F(ReadingQueriesTest, OneDayOfTheHolderIsNothingRatherThanEmpty) {
  member->addBpMeasureReasultObject(reading(3600, 201));
  platform::Date day{kLocalMidnight + 600};
  EXPECT_FALSE(Queries::getOneDayBPInfoByDay(day).has_value());
  holder->addBpMeasureResultObject(reading(3600, 111));
  holder->addBpMeasureResultObject(reading(7200, 112));
  auto readings = Queries::getOneDayBPInfoByDay(day);
  ASSERT_TRUE(readings.has_value());
  EXPECT_EQ(systolics(*readings), (std::vector<std::int64_t>{112, 111}));
}

// The identifier is 36 characters long and the second call returns the same one.
TEST_F(ReadingQueriesTest, TheApplicationIdentifierIsMadeOnce) {
  std::string first = Queries::fetchUUID();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(Queries::fetchUUID(), first);
  std::string manual = Queries::obtainManualUniquenessDataIDViaBooldPressure(7, platform::Date{1434326400});
  // The manual identifier starts with that identifier, then the date's seconds, then 7 padded to
  // two digits: 36 + 10 + 2 = 48 characters.
  EXPECT_EQ(manual.substr(0, 36 + 10 + 2), first + "1434326400" + "07");
  // 36 + 10 + 2 + 2 + 6 = 56 characters in all. The two characters before the trailing zeros are
  // not checked.
  EXPECT_EQ(manual.size(), 36u + 10 + 2 + 2 + 6);
  EXPECT_EQ(manual.substr(manual.size() - 6), "000000");
}

}  // namespace
}  // namespace storetest
