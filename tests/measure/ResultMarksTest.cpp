// The result screen's mood and medicine marks and the deletion of its reading, as a person taps them:
// what the buttons show, what is saved and queued, and what the reading lists hear.

#include <gtest/gtest.h>

#include "common/notifications/MeasureNotifications.h"
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

// Drives the result screen's mood, medicine and delete buttons through pressInResult. Each tap is
// checked three ways: the pictures the buttons show, what the reading stores and what queued()
// holds for the owner, and which refresh notifications the SetUp observers wrote into posted.
// press() clears posted before each tap, so every check of posted sees only what that tap sent.
// The two constants are the first argument queued() takes, one for the holder's readings and one
// for a member's.
constexpr int kHolderBloodPressure = 0;
// Used with the member's number in the member test. The holder's queue then stays empty, so a
// member's edit lands only in this queue.
constexpr int kMemberBloodPressure = 75;

class ResultMarksTest : public MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    signIn();
    showHome();
    // These observers stay registered on the fixture for every test. Each one appends the
    // notification's name, so posted keeps the order of posting.
    for (const char* name :
         {kRefreshBPTrendTableViewDataNotification, kRefreshHeartRateTableViewDataNotification,
          kBPHistoryViewShouldRefreshNotification})
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) { posted.push_back(n.name); });
  }
  // The pictures the card's buttons show, in order.
  std::vector<std::string> pictures(std::initializer_list<const char*> buttons) const {
    std::vector<std::string> shown;
    for (const char* button : buttons) {
      auto view = driver.find(button);
      // A button that isn't found reads as "<hidden>" rather than failing, so a layout without
      // that card can still be compared.
      shown.push_back(view ? driver.imageName(*view) : "<hidden>");
    }
    return shown;
  }
  std::vector<std::string> moods() const { return pictures({"goodButton", "normalButton", "badButton"}); }
  std::vector<std::string> medicine() const { return pictures({"yesButton", "noButton"}); }
  void press(const char* button) {
    // Cleared before the tap, so posted holds only what this press sent.
    posted.clear();
    ASSERT_TRUE(pressInResult(button)) << button;
  }
  std::vector<std::string> posted;
};

TEST_F(ResultMarksTest, MoodMarksSelectSaveAndClear) {
  auto reading = storeReading(138, 88, 75, 4);
  // Mood 3 is the normal face. Before anything is pressed, it shows 一般-2.png, the selected
  // picture.
  reading->setBpMood(3);
  openResult(reading, "Trend");
  EXPECT_EQ(moods(), (std::vector<std::string>{"好-1.png", "一般-2.png", "不好-1.png"}));
  // Pressing good on a normal mood sets 1 and moves the -2 picture to the good face. Both trend
  // lists are told.
  press("goodButton");
  EXPECT_EQ(reading->bpMood(), 1);
  EXPECT_EQ(moods(), (std::vector<std::string>{"好-2.png", "一般-1.png", "不好-1.png"}));
  EXPECT_EQ(posted,
            (std::vector<std::string>{"refreshBPTrendTableViewData", "refreshHeartRateTableViewData"}));
  // A second press on the selected face clears the mood to 0, and every face shows its -1 picture.
  press("goodButton");
  EXPECT_EQ(reading->bpMood(), 0);
  EXPECT_EQ(moods(), (std::vector<std::string>{"好-1.png", "一般-1.png", "不好-1.png"}));

  // Each saved change queues one entry, in order: the set to 1, then the clear to 0. The first
  // entry carries ChangeType 3.
  platform::Array entries = queued(kHolderBloodPressure, holderNumber());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["ChangeType"], platform::Value(3));
  EXPECT_EQ(entries[0]["Mood"], platform::Value(1));
  EXPECT_EQ(entries[1]["Mood"], platform::Value(0));
  EXPECT_EQ(reading->deviceID(), std::to_string(holderNumber()));  // the edit keeps the owner's number
}

TEST_F(ResultMarksTest, MedicineMarks) {
  auto reading = storeReading(138, 88, 75, 4);
  openResult(reading, "Trend");
  EXPECT_EQ(medicine(), (std::vector<std::string>{"有-1.png", "没有-1.png"}));
  // Each row is a press, the takeMedicine value it leaves and the two pictures after it. Yes gives
  // 1 and no gives 0. No again, on a selected no, clears to -1 with neither button selected.
  const std::vector<std::tuple<const char*, std::int64_t, std::vector<std::string>>> presses = {
      {"yesButton", 1, {"有-2.png", "没有-1.png"}},
      {"noButton", 0, {"有-1.png", "没有-2.png"}},
      {"noButton", -1, {"有-1.png", "没有-1.png"}},
  };
  for (const auto& [button, saved, shown] : presses) {
    press(button);
    EXPECT_EQ(reading->takeMedicine(), saved) << button;
    EXPECT_EQ(medicine(), shown) << button;
    // Only the last posted name is checked: the history refresh that each medicine press ends
    // with.
    EXPECT_EQ(posted.back(), "BPHistoryViewShouldRefresh");
  }
}

TEST_F(ResultMarksTest, AMoodOutsideItsValuesIsLeftAloneButTheListsStillHear) {
  auto reading = storeReading(138, 88, 75, 4);
  // Mood 2 is not among the values the faces set. Pressing bad leaves it as it is and queues
  // nothing, yet both trend lists are still told to refresh.
  reading->setBpMood(2);
  openResult(reading, "Trend");
  press("badButton");
  EXPECT_EQ(reading->bpMood(), 2);
  EXPECT_TRUE(queued(kHolderBloodPressure, holderNumber()).empty());
  EXPECT_EQ(posted,
            (std::vector<std::string>{"refreshBPTrendTableViewData", "refreshHeartRateTableViewData"}));
}

TEST_F(ResultMarksTest, AMembersReadingIsSavedAndQueuedForTheMember) {
  auto member = addMember(holderNumber() + 7, "妈妈");
  auto reading = storeReading(150, 95, 80, 2, member);
  // The member is also passed to openResult, so the screen saves under the member.
  openResult(reading, "Trend", member);
  press("normalButton");
  platform::Array entries = queued(kMemberBloodPressure, holderNumber() + 7);
  ASSERT_EQ(entries.size(), 1u);
  // The normal face saves mood 3 into the member's queue.
  EXPECT_EQ(entries[0]["Mood"], platform::Value(3));
  EXPECT_TRUE(queued(kHolderBloodPressure, holderNumber()).empty());
}

TEST_F(ResultMarksTest, DeletingAsksFirstThenRemovesQueuesAndGoesBack) {
  auto reading = storeReading(138, 88, 75, 4);
  openResult(reading, "History");
  press("delBPDataButton");
  EXPECT_EQ(driver.alertMessage(), "删除该测量结果？");
  // Button 0 dismisses the prompt: the screen stays and the one stored reading is still there.
  driver.pressAlertButton(0);
  driver.settle();
  EXPECT_NE(resultScreen(), nullptr);
  EXPECT_EQ(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().size(), 1u);

  press("delBPDataButton");
  // Posted is cleared again after the prompt is up, so only what the confirmation posts is
  // compared.
  posted.clear();
  // Button 1 confirms. The reading is removed and three lists are told. A ChangeType 2 entry with
  // the reading's PhoneDataID is queued, and the screen pops back to home page 1.
  driver.pressAlertButton(1);
  driver.settle();
  EXPECT_EQ(posted, (std::vector<std::string>{"refreshBPTrendTableViewData", "refreshHeartRateTableViewData",
                                              "BPHistoryViewShouldRefresh"}));
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getCurrentUser()->bpMeasureResult().empty());
  platform::Array entries = queued(kHolderBloodPressure, holderNumber());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["ChangeType"], platform::Value(2));
  EXPECT_EQ(entries[0]["PhoneDataID"], platform::Value(reading->bpDataID().value_or("")));
  EXPECT_EQ(resultScreen(), nullptr);
  EXPECT_EQ(home()->currentPage(), 1);
}

}  // namespace
}  // namespace measuretest
