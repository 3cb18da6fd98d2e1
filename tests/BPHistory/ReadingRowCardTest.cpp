// What one row of a reading list shows.

#include <gtest/gtest.h>

#include "BPHistory/lists/ReadingRowCard.h"
#include "store/StoreStack.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

// Every test starts from one stored reading of 120/80 with pulse 75, level 5, mood 0 and medicine
// -1, so the card begins with the default level icon, no mood icon and no medicine mark.
class ReadingRowCardTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    reading = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    reading->setBpMeasureDate(local("2016-03-05 09:05:00"));
    reading->setSys(120);
    reading->setDia(80);
    reading->setPulse(75);
    reading->setWHO(5);
    reading->setBpMood(0);
    // A medicine value of -1 leaves the mark hidden; the first test sets it to 1 to show it.
    reading->setTakeMedicine(-1);
  }
  std::shared_ptr<BPMeasureResult> reading;
};

TEST_F(ReadingRowCardTest, IconsByLevelMoodAndMedicine) {
  // Levels 1 to 6 map to icons in reverse order, 1 to "666.png" and 6 to "111.png". Level 0, level
  // 7 and a missing level all fall back to "222.png", the icon of level 5.
  const std::pair<std::optional<std::int64_t>, const char*> levels[] = {
      {1, "666.png"}, {2, "555.png"}, {3, "444.png"}, {4, "333.png"},           {5, "222.png"},
      {6, "111.png"}, {0, "222.png"}, {7, "222.png"}, {std::nullopt, "222.png"}};
  // A missing level is streamed as -1, so a failure message still names the case.
  for (const auto& [level, icon] : levels) EXPECT_EQ(lists::levelIcon(level), icon) << level.value_or(-1);
  // Mood 0 and a missing mood give no icon at all. Moods 2 and 3 share one icon, and 5 has its
  // own.
  const std::pair<std::optional<std::int64_t>, std::optional<std::string>> moods[] = {
      {0, std::nullopt}, {std::nullopt, std::nullopt}, {1, "好.png"}, {2, "一般.png"}, {3, "一般.png"},
      {5, "不好.png"}};
  for (const auto& [mood, icon] : moods) EXPECT_EQ(lists::moodIcon(mood), icon) << mood.value_or(-1);

  EXPECT_FALSE(lists::bloodPressureRow(*reading, "mmHg").medicineShown);
  reading->setTakeMedicine(1);
  EXPECT_TRUE(lists::bloodPressureRow(*reading, "mmHg").medicineShown);
}

TEST_F(ReadingRowCardTest, ValuesInTheChosenUnitAndThePulseWhateverTheUnit) {
  lists::ReadingRowCard mmHg = lists::bloodPressureRow(*reading, "mmHg");
  EXPECT_EQ(mmHg.time, "09:05");
  EXPECT_EQ(mmHg.value, "120/80");
  EXPECT_EQ(mmHg.unit, "mmHg");
  lists::ReadingRowCard kPa = lists::bloodPressureRow(*reading, "kPa");
  // At 0.1333 kPa per mmHg, 120 gives 15.99, shown as 16.0, and 80 gives 10.67, shown as 10.7,
  // each with one decimal.
  EXPECT_EQ(kPa.value, "16.0/10.7");
  EXPECT_EQ(kPa.unit, "kPa");
  // The pulse row takes no unit, so it shows beats per minute whichever pressure unit is chosen.
  lists::ReadingRowCard pulse = lists::pulseRow(*reading);
  EXPECT_EQ(pulse.value, "75");
  EXPECT_EQ(pulse.unit, "次/分钟");
  EXPECT_EQ(pulse.leadingIcon, "心@2x.png");
}

}  // namespace
}  // namespace historytest
