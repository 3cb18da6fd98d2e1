// The member's reminder list as a person uses it: its fixed rows, the edit mode of its right bar button,
// swiping a row for deletion (which removes nothing) and the ways into the reminder editor.

#include <gmock/gmock.h>

#include "family/cells/MemberRemindTableViewCell.h"
#include "family/reminders/screens/AddNewRemindViewController.h"
#include "family/reminders/screens/MemberRemindViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/family/ReminderFixture.h"

namespace {

class MemberRemindListTest : public familytest::ReminderFixture {
 protected:
  // Replaces the device id the fixture stored, so every list test starts with that setting
  // emptied.
  void SetUp() override {
    ReminderFixture::SetUp();
    platform::Configuration::shared().set(reminders::kDeviceIdSetting, "");
  }
  // The member is handed to the list before the push, so its rows are built for that member;
  // settle lets the push and layout finish before any cell is read.
  void openList() {
    showHome();
    list = std::make_shared<MemberRemindViewController>();
    list->setRemindMemberUser(member);
    pushPage(list);
    driver.settle();
  }
  // Returns null when the cell at that row of section 0 is not a MemberRemindTableViewCell.
  std::shared_ptr<MemberRemindTableViewCell> row(int index) const {
    return std::dynamic_pointer_cast<MemberRemindTableViewCell>(
        list->alarmTableView()->cellForRowAtIndexPath({0, index}));
  }
  // Yields an empty title when the page has no right bar button, which is the case without a
  // holder reading.
  std::string rightButtonTitle() const {
    auto item = list->navigationItem()->rightBarButtonItem();
    return item ? item->title() : "";
  }
  // Taps by the button's current title, so the same call follows the button as its title changes
  // between its edit and done states.
  void tapRightButton() {
    driver.tapText(rightButtonTitle());
    driver.settle();
  }
  // A left swipe on the row is what brings up its delete confirmation.
  void swipeOpen(int index) {
    driver.swipe(*row(index), ui::SwipeDirection::Left);
    driver.settle();
  }

  std::shared_ptr<MemberRemindViewController> list;
};

// The three rows are fixed in the list itself: nothing about the member's stored reminders is set
// up, yet they always read the same.
TEST_F(MemberRemindListTest, ShowsItsThreeRowsWithTheirLinesWhateverIsStored) {
  openList();
  render("reminder-list");
  EXPECT_TRUE(driver.findByText("测量提醒"));
  EXPECT_EQ(list->alarmTableView()->frame(), ui::Rect(0, 79, 320, 350));
  EXPECT_FALSE(driver.isVisible(*list->noAlarmLabel()));
  EXPECT_FALSE(driver.isVisible(*list->alarmImageView()));
  struct Expected {
    const char* text;
    bool top, bottom;
  };
  // Only the first row shows its top line; every row shows its bottom line.
  const std::vector<Expected> rows = {{"20:30 | 周一 周二 周三 周四 周五 周六", true, true},
                                      {"11:30 | 每天", false, true},
                                      {"08:30 | 周一 周二 周三", false, true}};
  ASSERT_EQ(list->alarmTableView()->numberOfRowsInSection(0), 3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    auto cell = row(static_cast<int>(i));
    EXPECT_EQ(cell->titleLabel()->text(), rows[i].text);
    EXPECT_EQ(cell->titleLabel()->font().pointSize(), 15);
    EXPECT_EQ(!cell->topLineImageView()->isHidden(), rows[i].top);
    EXPECT_EQ(!cell->bottomLineImageView()->isHidden(), rows[i].bottom);
    EXPECT_EQ(driver.imageName(*cell->bottomLineImageView()), "灰线.png");
  }
}

// Without a reading of the holder the page puts up no right button at all, but the rows still
// swipe open.
TEST_F(MemberRemindListTest, WithoutAReadingOfTheHolderThereIsNoEditButtonYetRowsSwipeAndOpen) {
  openList();
  EXPECT_EQ(list->navigationItem()->rightBarButtonItem(), nullptr);
  swipeOpen(1);
  EXPECT_TRUE(list->isSwipeOpen());
  EXPECT_TRUE(row(1)->showsDeleteConfirmation());
}

// The first title is the localized "Edit", while after one round through edit mode the button
// reads the literal "编辑".
TEST_F(MemberRemindListTest, TheEditButtonTurnsTheTableIntoEditingAndBack) {
  addHolderReading();
  openList();
  EXPECT_EQ(rightButtonTitle(), platform::localized("Edit"));
  tapRightButton();
  EXPECT_TRUE(list->isEditMode());
  EXPECT_TRUE(list->alarmTableView()->isEditing());
  EXPECT_EQ(rightButtonTitle(), "完成");
  render("reminder-list-editing");
  tapRightButton();
  EXPECT_FALSE(list->isEditMode());
  EXPECT_FALSE(list->alarmTableView()->isEditing());
  EXPECT_EQ(rightButtonTitle(), "编辑");
}

// An open swipe blocks the button, so neither the page's flag nor the table enters editing.
TEST_F(MemberRemindListTest, WhileARowIsSwipedOpenTheEditButtonDoesNothing) {
  addHolderReading();
  openList();
  swipeOpen(0);
  tapRightButton();
  EXPECT_FALSE(list->isEditMode());
  EXPECT_FALSE(list->alarmTableView()->isEditing());
}

// Confirming "删除" only closes the swipe: the count stays 3, row 2 keeps its text and the right
// button is back to "Edit".
TEST_F(MemberRemindListTest, ACommittedSwipeDeleteKeepsTheRowAndResetsTheEditButton) {
  addHolderReading();
  openList();
  swipeOpen(2);
  driver.tapText("删除");
  driver.settle();
  EXPECT_FALSE(list->isSwipeOpen());
  EXPECT_EQ(list->alarmTableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(row(2)->titleLabel()->text(), "08:30 | 周一 周二 周三");
  EXPECT_EQ(rightButtonTitle(), platform::localized("Edit"));
}

// The add button opens the editor marked "NewRemind" and a row tap opens it marked "OldRemind";
// each editor is backed out before the next step.
TEST_F(MemberRemindListTest, TheEditorOpensFromTheAddButtonAndFromARowOutsideEditMode) {
  addHolderReading();
  openList();
  driver.tap(*list->addNewRemindButton());
  driver.settle();
  ASSERT_TRUE(top<AddNewRemindViewController>());
  EXPECT_EQ(top<AddNewRemindViewController>()->remindPageFrom(), "NewRemind");
  top<AddNewRemindViewController>()->back();
  driver.settle();

  driver.tap(*row(1));
  driver.settle();
  ASSERT_TRUE(top<AddNewRemindViewController>());
  EXPECT_EQ(top<AddNewRemindViewController>()->remindPageFrom(), "OldRemind");
  top<AddNewRemindViewController>()->back();
  driver.settle();

  // In edit mode a row tap opens nothing, so the list stays on top.
  tapRightButton();
  driver.tap(*row(1));
  driver.settle();
  EXPECT_EQ(topScreen(), list);
}

}  // namespace
