// What the history page shows, computed without a window: title, panel, trend window and date labels.

#include <gtest/gtest.h>

#include "BPHistory/history/HistoryCard.h"
#include "store/StoreStack.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

class HistoryCardTest : public nxtest::TestEnvironment {
 protected:
  std::shared_ptr<BPMeasureResult> reading(const std::string& time, std::int64_t sys = 120,
                                           std::int64_t dia = 80, std::int64_t level = 5) {
    // Each reading is inserted into the shared context. The defaults give a normal reading of
    // 120/80 at level 5 with pulse 75.
    auto made = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    made->setBpMeasureDate(local(time));
    made->setSys(sys);
    made->setDia(dia);
    made->setPulse(75);
    // The level is stored in the WHO field, and levelColor and the panel colour read it from
    // there.
    made->setWHO(level);
    return made;
  }
  // Readings on consecutive days from 2015-05-01 at 08:00, oldest first.
  history::Readings days(int count) {
    history::Readings made;
    platform::Date first = local("2015-05-01 08:00:00");
    for (int i = 0; i < count; ++i) {
      // Every reading is made at the first time and then moved forward by i days, so days(3) gives
      // 1, 2 and 3 May at 08:00.
      auto one = reading("2015-05-01 08:00:00");
      one->setBpMeasureDate(first.addingSeconds(86400.0 * i));
      made.push_back(one);
    }
    return made;
  }
};

TEST_F(HistoryCardTest, TitlesUpToWidthEightAreWholeWiderOnesShortened) {
  // Eight ASCII letters, or names of four wide characters, stay whole. Nine letters, or five wide
  // characters, are cut to three characters followed by "... ".
  EXPECT_EQ(history::historyTitle("李雷"), "李雷的记录");
  EXPECT_EQ(history::historyTitle("王小明明"), "王小明明的记录");
  EXPECT_EQ(history::historyTitle("abcdefgh"), "abcdefgh的记录");
  EXPECT_EQ(history::historyTitle("欧阳小明明"), "欧阳小... 的记录");
  EXPECT_EQ(history::historyTitle("abcdefghi"), "abc... 的记录");
}

TEST_F(HistoryCardTest, LevelsColourThePanelAndUnknownLevelsTakeLevelFive) {
  // Levels 1 to 6 each have their own colour. Levels 0 and 7 take level 5's colour, as any level
  // outside that range would.
  const std::pair<std::int64_t, ui::Color> levels[] = {
      {1, ui::Color::rgb(220, 65, 71)},  {2, ui::Color::rgb(233, 124, 70)}, {3, ui::Color::rgb(243, 187, 78)},
      {4, ui::Color::rgb(201, 215, 94)}, {5, ui::Color::rgb(135, 194, 93)}, {6, ui::Color::rgb(76, 136, 98)},
      {0, ui::Color::rgb(135, 194, 93)}, {7, ui::Color::rgb(135, 194, 93)}};
  for (const auto& [level, colour] : levels) EXPECT_EQ(history::levelColor(level), colour) << level;
}

TEST_F(HistoryCardTest, PanelInEachUnitAndWithoutReadings) {
  auto newest = reading("2015-06-14 18:45:00", 120, 80, 2);
  // The same reading is shown in both units. Only the value text changes between them, while the
  // pulse stays "75".
  history::LastReadingPanel mmHg = history::lastReadingPanel(newest.get(), "mmHg");
  EXPECT_EQ(mmHg.dateText, "上次测量时间:2015年6月14日 18:45");
  EXPECT_EQ(mmHg.valueText, "120/80");
  EXPECT_EQ(mmHg.unitText, "mmHg");
  EXPECT_EQ(mmHg.pulseText, "75");
  EXPECT_EQ(mmHg.background, ui::Color::rgb(233, 124, 70));
  history::LastReadingPanel kPa = history::lastReadingPanel(newest.get(), "kPa");
  // In kPa, 120/80 is converted and written with one decimal place.
  EXPECT_EQ(kPa.valueText, "16.0/10.7");
  EXPECT_EQ(kPa.unitText, "kPa");
  EXPECT_EQ(kPa.pulseText, "75");

  // With no reading the panel shows placeholder texts, has no unit and uses level 5's colour.
  history::LastReadingPanel none = history::lastReadingPanel(nullptr, "mmHg");
  EXPECT_EQ(none.dateText, "上次测量时间:无");
  EXPECT_EQ(none.valueText, "--/--");
  EXPECT_EQ(none.pulseText, "--");
  EXPECT_FALSE(none.unitText);
  EXPECT_EQ(none.background, ui::Color::rgb(135, 194, 93));
}

TEST_F(HistoryCardTest, TheTrendWindowIsTheNewestTwentyOldestFirst) {
  history::Readings all = days(25);
  // Reversing all but the first three readings scrambles their dates, so personReadings has to
  // sort by date itself.
  std::reverse(all.begin() + 3, all.end());  // the store hands them out in no order
  history::PersonReadings person = history::personReadings(all);
  // Of the 25 days, the newest 20 are 6 to 25 May, and they come oldest first with the newest
  // last.
  ASSERT_EQ(person.trendWindow.size(), 20u);
  EXPECT_EQ(person.newest->bpMeasureDate(), local("2015-05-25 08:00:00"));
  EXPECT_EQ(person.trendWindow.front()->bpMeasureDate(), local("2015-05-06 08:00:00"));
  EXPECT_EQ(person.trendWindow.back(), person.newest);
  for (std::size_t i = 1; i < person.trendWindow.size(); ++i)
    EXPECT_LT(person.trendWindow[i - 1]->bpMeasureDate(), person.trendWindow[i]->bpMeasureDate());

  history::DateAxis axis = history::dateAxisFor(person.trendWindow);
  EXPECT_FALSE(axis.noData);
  // Only the first and last dates are shown, under the slots tagged 101 and 105.
  EXPECT_EQ(axis.shown, (std::map<int, std::string>{{101, "5月6日"}, {105, "5月25日"}}));

  EXPECT_EQ(history::personReadings({}).newest, nullptr);
  EXPECT_TRUE(history::dateAxisFor({}).noData);
}

TEST_F(HistoryCardTest, ShortSeriesShowTheirFirstAndLastDatesUnderTheirSlots) {
  // One reading gives only the first label, and four readings put the last date at 104. Both five
  // and six readings put the last date at 105.
  EXPECT_EQ(history::dateAxisFor(days(1)).shown, (std::map<int, std::string>{{101, "5月1日"}}));
  EXPECT_EQ(history::dateAxisFor(days(4)).shown,
            (std::map<int, std::string>{{101, "5月1日"}, {104, "5月4日"}}));
  EXPECT_EQ(history::dateAxisFor(days(5)).shown,
            (std::map<int, std::string>{{101, "5月1日"}, {105, "5月5日"}}));
  EXPECT_EQ(history::dateAxisFor(days(6)).shown,
            (std::map<int, std::string>{{101, "5月1日"}, {105, "5月6日"}}));
}

}  // namespace
}  // namespace historytest
