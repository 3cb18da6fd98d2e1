// The history page on the home screen's History module, as a person sees and uses it.

#include <filesystem>

#include "BPHistory/lists/BPTrendViewController.h"
#include "BPHistory/lists/HeartRateTrendViewController.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/push/PushService.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

namespace vocabulary = statistics_vocabulary;

// These are the panel colours that HistoryCardTest expects for levels 5 and 2.
const ui::Color kLevelFive = ui::Color::rgb(135, 194, 93);
const ui::Color kLevelTwo = ui::Color::rgb(233, 124, 70);

class HistoryPageTest : public HistoryFixture {
 protected:
  // Two days of the fixture: the newest reading, at 18:45 on 14 June, has level 0.
  void addFixtureReadings() {
    // The oldest reading, with a systolic value of 150, is the dot that the first test finds at x
    // 45.
    addReading({"2015-06-12 23:50:00", 150, 95, 88, 2});
    addReading({"2015-06-13 00:10:00", 128, 82, 72, 5});
    // This reading also carries mood 1 and medicine mark 1 as stored fields.
    addReading({"2015-06-14 09:00:00", 120, 80, 75, 5, 1, 1});
    addReading({"2015-06-14 12:30:00", 135, 85, 80, 4});
    // The newest reading is kept so that tests can compare it with the page's reading and with the
    // opened result screen.
    newest = addReading({"2015-06-14 18:45:00", 118, 76, 70, 0});
  }
  bool shown(const std::string& outlet) const {
    // A view that cannot be found counts as not shown.
    auto view = driver.find(outlet);
    return view && !view->isHidden();
  }
  ui::Color panelColour() const {
    // A panel without a background colour gives a default Color, which matches neither level
    // colour.
    return driver.find("lastDataView")->backgroundColor().value_or(ui::Color{});
  }
  // The colour on screen at a point of the page, drawn at scale 2.
  ui::Color onScreen(double x, double y) const {
    // Points are doubled to reach pixels; for example, the point (300, 256) reads the pixel at
    // (600, 512).
    return driver.screenshot(2)->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
  // The push service's requests after the first `mark`.
  static std::vector<std::string> requestsSince(std::size_t mark) {
    const auto& all = push::PushService::shared().requests();
    // The mark is clamped to the list's size, so a mark past the end gives an empty list instead
    // of an invalid iterator.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  std::shared_ptr<BPMeasureResult> newest;
};

TEST_F(HistoryPageTest, ThePanelAndTheChartsShowThePersonsNewestReadings) {
  addFixtureReadings();
  auto page = openHistory();
  ASSERT_NE(page, nullptr);
  render("history-mmHg");

  EXPECT_EQ(text("memberDataSelectLabel"), "李雷的记录");
  EXPECT_EQ(text("recentOneMeasureDateLabel"), "上次测量时间:2015年6月14日 18:45");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "118/76");
  EXPECT_EQ(text("sysUnitLabel"), "mmHg");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "70");
  // The newest reading has level 0, so the panel takes level 5's colour.
  EXPECT_EQ(panelColour(), kLevelFive);  // level 0 takes level 5's colour
  EXPECT_EQ(page->recentOneBpResult(), newest);
  // All five fixture readings fall within the page's reading list.
  EXPECT_EQ(page->recentSevenBpArray().size(), 5u);

  auto scroll = driver.find<ui::ScrollView>("myScrollView");
  // The panel and both charts have fixed frames. The bp chart lies inside the scroll view.
  EXPECT_EQ(driver.find("lastDataView")->frame(), ui::Rect(0, 64, 320, 95));
  EXPECT_EQ(driver.find("bpTrendView")->frame(), ui::Rect(0, 166, 320, 169));
  EXPECT_EQ(driver.find("heartRateView")->frame(), ui::Rect(0, 342, 320, 169));
  EXPECT_EQ(driver.find("bpTrendView")->superview(), scroll);

  // Five readings: the first date under the first slot, the last under the fifth (the Seventh label).
  EXPECT_EQ(text("bpTrendsXAxisFirstDateLabel"), "6月12日");
  // With five readings, the last date sits in the fifth slot. The label filling that slot has the
  // outlet name ending in Seventh.
  EXPECT_EQ(text("bpTrendsXAxisSeventhDateLabel"), "6月14日");
  EXPECT_EQ(text("hrTrendsXAxisFirstDateLabel"), "6月12日");
  EXPECT_EQ(text("hrTrendsXAxisSeventhDateLabel"), "6月14日");
  // Labels of the middle slots stay hidden, and so do both no-data labels, because readings exist.
  for (const char* hidden : {"bpTrendsXAxisSecondDateLabel", "bpTrendsXAxisFourthDateLabel",
                             "hrTrendsXAxisThirdthDateLabel", "bpTrendsNoDataLabel", "hrTrendsNoDataLabel"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  // Blood pressure date labels are tagged from 101 and heart rate labels from 201, so the fifth
  // heart rate slot is 205.
  EXPECT_EQ(driver.find("bpTrendsXAxisFirstDateLabel")->tag(), 101);
  EXPECT_EQ(driver.find("hrTrendsXAxisSeventhDateLabel")->tag(), 205);

  // The newest reading's dots at x 300 of each chart: systolic 118 at y 90, diastolic 76 at y 113, pulse 70
  // at y 100, charts at 166 and 342 on the page.
  EXPECT_EQ(onScreen(300, 166 + 90), ui::Color::rgb(255, 102, 51));
  EXPECT_EQ(onScreen(300, 166 + 113), ui::Color::rgb(0, 158, 150));
  EXPECT_EQ(onScreen(300, 342 + 100), ui::Color::rgb(143, 195, 31));
  // An older reading sits at the left end of the chart.
  EXPECT_EQ(onScreen(45, 166 + 72), ui::Color::rgb(255, 102, 51));  // the oldest, 150 at y 72
  // The axis limits are written in mmHg, the unit the fixture sets.
  EXPECT_EQ(text("bpTrendsYAxisHighLimitLabel"), "200");
  EXPECT_EQ(text("hrTrendsYAxisLowLimitLabel"), "30");
}

// Where a date label's one line of text lies under its chart, as the label draws it.
ui::Rect dateTextFrame(const ui::Label& label) {
  // The text's extent depends on alignment. Left text starts at minX, centred text is centred on
  // midX, and right text ends at maxX.
  const ui::Rect frame = label.frame();
  // The width is the text's natural width. For example, a right-aligned label 60 wide at x 256
  // with text 50 wide draws from 266 to 316.
  const double width = label.sizeThatFits({}).width;
  double x = frame.minX();
  if (label.textAlignment() == ui::TextAlignment::Center) x = frame.midX() - width / 2;
  if (label.textAlignment() == ui::TextAlignment::Right) x = frame.maxX() - width;
  return {x, frame.minY(), width, frame.height()};
}

// Readings a day apart up to 31 December, the widest dates, at noon: "12月31日" the newest.
std::vector<std::string> readingTimesUpToNewYearsEve(int count) {
  std::vector<std::string> times;
  // A count of 2 gives 30 and 31 December, and a count of 20 gives the 12th to the 31st. The count
  // must not exceed 31.
  for (int day = 32 - count; day <= 31; ++day)
    times.push_back("2015-12-" + std::to_string(day) + " 12:00:00");
  return times;
}

// Under each chart the first and the newest reading's dates, the newest always, never touching.
TEST_F(HistoryPageTest, TheNewestDateShowsAndNoTwoDatesTouch) {
  struct Case {
    const char* picture;
    std::vector<std::string> times;
    std::vector<std::string> shown;
  };
  // Each case names its render, the reading times and the two dates expected under each chart. In
  // "2-one-day" both readings share a date, so the same text appears twice.
  for (const Case& c : std::vector<Case>{
           {"2", readingTimesUpToNewYearsEve(2), {"12月30日", "12月31日"}},
           {"2-one-day", {"2015-12-31 08:00:00", "2015-12-31 20:00:00"}, {"12月31日", "12月31日"}},
           {"2-short", {"2015-06-01 12:00:00", "2015-06-02 12:00:00"}, {"6月1日", "6月2日"}},
           {"3", readingTimesUpToNewYearsEve(3), {"12月29日", "12月31日"}},
           {"4", readingTimesUpToNewYearsEve(4), {"12月28日", "12月31日"}},
           {"7", readingTimesUpToNewYearsEve(7), {"12月25日", "12月31日"}},
           {"20", readingTimesUpToNewYearsEve(20), {"12月12日", "12月31日"}},
       }) {
    SCOPED_TRACE(c.picture);
    // Each case removes the holder's earlier readings so that it starts from none.
    for (const auto& reading : holder->bpMeasureResult()) holder->removeBpMeasureResultObject(reading);
    for (const std::string& time : c.times) addReading({time, 120, 80, 70, 5});
    // Reopening the module redraws the charts with this case's readings.
    openHistory();
    for (const char* chart : {"bpTrendView", "heartRateView"}) {
      std::vector<std::shared_ptr<ui::Label>> labels;
      for (const auto& label : driver.findAll<ui::Label>()) {
        // Only labels inside this chart whose tag leaves a remainder of at least 1 under
        // kPulseTagOffset are checked, which leaves out untagged labels.
        if (label->isDescendantOf(driver.find(chart).get()) && label->tag() % history::kPulseTagOffset >= 1)
          labels.push_back(label);
      }
      // The labels are sorted left to right, so neighbouring entries are neighbours on screen.
      std::sort(labels.begin(), labels.end(),
                [](const auto& a, const auto& b) { return a->frame().minX() < b->frame().minX(); });
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        texts.push_back(labels[i]->text());
        if (i == 0) continue;
        // The gap is measured between the drawn texts, not between the label frames, and must be
        // at least 4 points.
        EXPECT_GE(dateTextFrame(*labels[i]).minX() - dateTextFrame(*labels[i - 1]).maxX(), 4)
            << chart << ": " << labels[i - 1]->text() << " and " << labels[i]->text();
      }
      EXPECT_EQ(texts, c.shown) << chart;
    }
    render(std::string("history-dates-") + c.picture);
  }
}

TEST_F(HistoryPageTest, InKPaThePanelAndTheAxisConvert) {
  addFixtureReadings();
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  openHistory();
  render("history-kPa");
  // The newest reading, 118/76 in mmHg, becomes 15.7/10.1 in kPa, while the pulse is unchanged.
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "15.7/10.1");
  EXPECT_EQ(text("sysUnitLabel"), "kPa");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "70");
  EXPECT_EQ(text("bpUnitLabel"), "kPa");
  // The axis limits of 200 and the low limit convert to 26.7 and 2.7.
  EXPECT_EQ(text("bpTrendsYAxisHighLimitLabel"), "26.7");
  EXPECT_EQ(text("bpTrendsYAxisLowLimitLabel"), "2.7");
}

// An empty chart's axis is in the unit named beside it.
TEST_F(HistoryPageTest, WithoutReadingsInKPaTheAxisIsInKPa) {
  // The unit is set before the page first opens, with no readings stored.
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  openHistory();
  render("history-empty-kPa");
  EXPECT_TRUE(shown("bpTrendsNoDataLabel"));
  EXPECT_EQ(text("bpUnitLabel"), "kPa");
  std::vector<std::string> axis;
  for (const char* label : {"bpTrendsYAxisHighLimitLabel", "bpTrendsYAxisHighLimitLowLabel",
                            "bpTrendsYAxisLowLimitHighLabel", "bpTrendsYAxisLowLimitLabel"})
    axis.push_back(text(label));
  // The four axis labels, read from top to bottom, are all given in kPa.
  EXPECT_EQ(axis, (std::vector<std::string>{"26.7", "18.7", "10.7", "2.7"}));
}

TEST_F(HistoryPageTest, WithoutReadingsThePanelIsEmptyAndOpensNothing) {
  auto page = openHistory();
  render("history-empty");
  EXPECT_EQ(text("recentOneMeasureDateLabel"), "上次测量时间:无");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "--/--");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "--");
  EXPECT_EQ(panelColour(), kLevelFive);
  EXPECT_TRUE(shown("bpTrendsNoDataLabel") && shown("hrTrendsNoDataLabel"));
  EXPECT_FALSE(shown("bpTrendsXAxisFirstDateLabel"));

  // Tapping the empty panel shows an alert instead of opening a result screen.
  driver.tap(*driver.find("lastDataView"));
  driver.settle();
  EXPECT_EQ(driver.alertMessage(), "无最近测量数据");
  EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_TRUE(opened.empty());
  // After the alert is dismissed, the home screen is still on top.
  EXPECT_EQ(topScreen(), HomePageViewController::sharedHomePage());

  // The heart rate chart opens its list even when there are no readings.
  driver.tap(*driver.find("heartRateDrawingView"));
  driver.settle();
  EXPECT_NE(std::dynamic_pointer_cast<HeartRateTrendViewController>(topScreen()), nullptr);
}

TEST_F(HistoryPageTest, ThePanelOpensTheNewestResultAndTheChartsOpenTheLists) {
  addFixtureReadings();
  openHistory();
  driver.tap(*driver.find("lastDataView"));
  driver.settle();
  // Exactly one result screen opens, with the newest reading, no member because it is the holder's
  // own reading, and "History" as its origin.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].reading, newest);
  EXPECT_EQ(opened[0].member, nullptr);
  EXPECT_EQ(opened[0].pageFrom, "History");
  EXPECT_NE(topScreen(), HomePageViewController::sharedHomePage());

  auto navigation = NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr);
  // The test goes back to the home screen before tapping the chart, so the chart's tap starts from
  // History.
  navigation->popViewController(false);
  driver.tap(*driver.find("bpDrawingView"));
  driver.settle();
  EXPECT_NE(std::dynamic_pointer_cast<BPTrendViewController>(topScreen()), nullptr);
  // After the pressure list opens, the home screen's current page is 2.
  EXPECT_EQ(HomePageViewController::sharedHomePage()->currentPage(), 2);

  // Both taps are logged under the History category as their own events.
  auto records = statisticsRecords();
  auto has = [&](const char* key) {
    return std::any_of(records.begin(), records.end(), [&](const statistics::StatisticsRecord& r) {
      return r.category == vocabulary::kCategoryHistory && r.key == key;
    });
  };
  EXPECT_TRUE(has(vocabulary::kEventNewestResult));
  EXPECT_TRUE(has(vocabulary::kEventPressureTrend));
}

TEST_F(HistoryPageTest, APersonSwitchMovesThePushTopicAroundTheNewCurrentMember) {
  addFixtureReadings();
  // The member's reading is higher and at level 2, so a switch to the member visibly changes the
  // panel text and colour.
  addReading({"2015-06-14 07:00:00", 160, 100, 90, 2}, member);
  auto page = openHistory();
  // Only the requests made after this mark are compared, which leaves out those made while the
  // page opened.
  std::size_t mark = push::PushService::shared().requests().size();

  // The notification names the member by cloud serial number.
  platform::NotificationCenter::defaultCenter().post(
      "SelectMemberBPData", nullptr, platform::Value::makeDictionary({{"CloudSerialNumber", kMemberNumber}}));
  // The old topic is unsubscribed before the new one is subscribed, and the order is part of the
  // check.
  EXPECT_EQ(requestsSince(mark),
            (std::vector<std::string>{"unsubscribe:li.lei@example.com", "subscribe:mum@example.com"}));
  // The current member is stored as the decimal text of the member's number.
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), "52399");
  EXPECT_EQ(page->memberUserID(), kMemberNumber);
  EXPECT_EQ(text("memberDataSelectLabel"), "妈妈的记录");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "160/100");
  EXPECT_EQ(panelColour(), kLevelTwo);

  // The account holder picked in the strip carries his own number; a switch without a person names him too.
  for (platform::Value info :
       {platform::Value::makeDictionary({{"CloudSerialNumber", kHolderNumber}}), platform::Value()}) {
    mark = push::PushService::shared().requests().size();
    // The member is made current again before each post, so each round is a switch away from the
    // member.
    platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(kMemberNumber));
    platform::NotificationCenter::defaultCenter().post("SelectMemberBPData", nullptr, info);
    EXPECT_EQ(requestsSince(mark),
              (std::vector<std::string>{"unsubscribe:mum@example.com", "subscribe:li.lei@example.com"}));
    EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), "52341");
    EXPECT_EQ(text("memberDataSelectLabel"), "李雷的记录");
    EXPECT_EQ(text("recentOneHighBpValueLabel"), "118/76");
  }
  // After switching back to the holder, the page has no member number.
  EXPECT_EQ(page->memberUserID(), std::nullopt);
}

TEST_F(HistoryPageTest, WideNamesAreShortenedInTheTitle) {
  // The member's name is five wide characters, which is too wide for the title, so it is shortened
  // as HistoryCardTest expects.
  member->setMemberRule("欧阳小明明");
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(kMemberNumber));
  openHistory();
  EXPECT_EQ(text("memberDataSelectLabel"), "欧阳小... 的记录");
}

TEST_F(HistoryPageTest, TheTitleOpensAndClosesTheMemberStripWhenThereAreMembers) {
  // The strip screen is registered as a plain controller, so the test can check where its view is
  // placed.
  auto strip = std::make_shared<ui::ViewController>();
  nxtest::ScopedRegistration<ScreenRegistry> stripScreen(BPHistoryViewController::kMemberStripScreen,
                                                         [strip](const ScreenArguments&) { return strip; });
  auto page = openHistory();
  // The arrow shows because the fixture's holder has a family member.
  EXPECT_FALSE(driver.find("arrowImageView")->isHidden());

  driver.tap(*driver.find("memberDatabSelectButton"));
  driver.settle();
  // The first tap opens the strip. Its view is added to the page's view below the top 64 points.
  EXPECT_TRUE(page->memberDataPopFlag());
  EXPECT_EQ(strip->view()->superview(), page->view());
  EXPECT_EQ(strip->view()->frame(), ui::Rect(0, 64, 320, 504));
  EXPECT_EQ(driver.imageName(*driver.find("arrowImageView")), "灰箭头-1@2x.png");
  render("history-strip");

  // The second tap closes the strip. Its view is removed and the arrow image switches back.
  driver.tap(*driver.find("memberDatabSelectButton"));
  driver.settle();
  EXPECT_FALSE(page->memberDataPopFlag());
  EXPECT_EQ(strip->view()->superview(), nullptr);
  EXPECT_EQ(driver.imageName(*driver.find("arrowImageView")), "灰箭头-2@2x.png");

  // Without family members the arrow goes at the next appearance and the title opens nothing.
  holder->removeMemberUserObject(member);
  auto home = HomePageViewController::sharedHomePage();
  home->addMeasureModule();
  openHistory();
  EXPECT_TRUE(driver.find("arrowImageView")->isHidden());
  driver.tap(*driver.find("memberDatabSelectButton"));
  driver.settle();
  // With no members, tapping the title leaves the strip closed.
  EXPECT_FALSE(page->memberDataPopFlag());
}

TEST_F(HistoryPageTest, RedrawsWhenReadingsOrTheUnitChange) {
  openHistory();
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "--/--");
  // Each reading the saver adds redraws the open page without reopening it.
  addFixtureReadings();  // the saver announces each new reading
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "118/76");
  // Removing a reading does not redraw the page by itself. The refresh notification then shows the
  // next newest reading, 135/85.
  holder->removeBpMeasureResultObject(newest);
  platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "135/85");

  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  // The unit labels change only after the RefreshUnitLabel notification.
  platform::NotificationCenter::defaultCenter().post("RefreshUnitLabel");
  EXPECT_EQ(text("sysUnitLabel"), "kPa");
  EXPECT_EQ(text("bpUnitLabel"), "kPa");
}

}  // namespace
}  // namespace historytest

namespace historytest {
namespace {

TEST_F(HistoryPageTest, OnTheShortPhoneThePageScrollsAndTheListLeavesRoomForTheEditBar) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  // Only the screen height is changed, to 480, for the short phone; the other device facts stay as
  // they are.
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  addFixtureReadings();
  openHistory();
  render("history-3.5");
  auto scroll = driver.find<ui::ScrollView>("myScrollView");
  EXPECT_EQ(scroll->frame(), ui::Rect(0, 0, 320, 436));
  // The content is 524 points tall, more than the 436-point frame, so the page scrolls.
  EXPECT_EQ(scroll->contentSize(), ui::Size(320, 524));
  EXPECT_EQ(driver.find("heartRateView")->frame(), ui::Rect(0, 342, 320, 169));

  driver.tap(*driver.find("bpDrawingView"));
  driver.settle();
  auto list = std::dynamic_pointer_cast<ReadingListViewController>(topScreen());
  ASSERT_NE(list, nullptr);
  // The list keeps both heights: 436 for its editing layout and 480 for the full screen.
  EXPECT_EQ(list->screenHeight(), 436);
  EXPECT_EQ(list->screenHeightNormal(), 480);
  EXPECT_EQ(list->table()->frame(), ui::Rect(0, 0, 320, 480));
  driver.tapText("编辑");
  driver.settle();
  // Editing shrinks the table to 436 points, leaving 44 points below it for the edit bar's
  // buttons, which starts at y 436.
  EXPECT_EQ(list->table()->frame(), ui::Rect(0, 0, 320, 436));
  EXPECT_EQ(list->leftButton()->frame(), ui::Rect(0, 436, 80, 44));
}

}  // namespace
}  // namespace historytest
