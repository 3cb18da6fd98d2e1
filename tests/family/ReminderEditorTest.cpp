// The reminder editor's three pages as a person uses them: the time picker and "保存", the repeat page's
// ticks, and the message page's 18-character rule, none of which keeps anything.

#include <gmock/gmock.h>

#include "family/cells/ReminderRepeatTableViewCell.h"
#include "family/reminders/screens/AddNewRemindViewController.h"
#include "family/reminders/screens/RemindMessageViewController.h"
#include "family/reminders/screens/ReminderRepeatViewController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/model/MeasureRemind.h"
#include "tests/family/ReminderFixture.h"

namespace {

class ReminderEditorTest : public familytest::ReminderFixture {
 protected:
  // The home screen is shown only when no window exists yet, so a second editor in one test goes
  // over the same window; the page origin is set before the push so it is in place when the page
  // appears.
  std::shared_ptr<AddNewRemindViewController> openEditor(const std::string& pageFrom) {
    if (!window) showHome();
    auto editor = std::make_shared<AddNewRemindViewController>();
    editor->setRemindPageFrom(pageFrom);
    pushPage(editor);
    driver.settle();
    return editor;
  }
  // Needs the editor on top to find its "重复" row; returns null when the page that comes up is not
  // the repeat page.
  std::shared_ptr<ReminderRepeatViewController> openRepeat() {
    driver.tapText("重复");
    driver.settle();
    return top<ReminderRepeatViewController>();
  }
  // Always pushes a fresh new-reminder editor first, so each call starts from an empty message
  // page.
  std::shared_ptr<RemindMessageViewController> openMessage() {
    openEditor(AddNewRemindViewController::kNewRemind);
    driver.tapText("提醒留言");
    driver.settle();
    return top<RemindMessageViewController>();
  }
  // The tick picture of each row, top row first.
  std::vector<std::string> ticks(const ReminderRepeatViewController& page) {
    // Reads all seven weekday rows; a missing or differently typed cell gives "<no row>", so a
    // comparison fails with a readable list instead of dereferencing null.
    std::vector<std::string> pictures;
    for (int row = 0; row < 7; ++row) {
      auto cell = std::dynamic_pointer_cast<ReminderRepeatTableViewCell>(
          page.tableView()->cellForRowAtIndexPath({0, row}));
      pictures.push_back(cell ? driver.imageName(*cell->titleImageView()) : "<no row>");
    }
    return pictures;
  }
  void useSystemVersion(const std::string& version) {
    // Copies the current device facts and changes only the system version, so everything else
    // stays as the fixture left it.
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.systemVersion = version;
    platform::DeviceFacts::set(facts);
  }
};

constexpr char kTicked[] = "选中.png";
constexpr char kUnticked[] = "未选中.png";

TEST_F(ReminderEditorTest, ANewReminderStartsAtTheCurrentTimeAndAnOldOneAtThePickersOwn) {
  auto added = openEditor(AddNewRemindViewController::kNewRemind);
  render("reminder-editor");
  EXPECT_TRUE(driver.findByText("新添测量提醒"));
  // Compared to the minute, so seconds passing between opening and checking do not matter.
  auto minute = [](platform::Date date) {
    return platform::formatDate(date, "yyyy-MM-dd HH:mm", "en_US", platform::TimeZone::device());
  };
  EXPECT_EQ(minute(added->datePicker()->date()), minute(platform::RunLoop::main().wallNow()));
  added->back();
  driver.settle();

  // A reminder opened as old starts at the picker's own fixed time, not at the current time.
  auto old = openEditor(AddNewRemindViewController::kOldRemind);
  EXPECT_TRUE(driver.findByText("新添测量提醒"));
  EXPECT_EQ(platform::formatDate(old->datePicker()->date(), "yyyy-MM-dd HH:mm", "en_US",
                                 platform::TimeZone::device()),
            "2016-02-24 08:30");
}

TEST_F(ReminderEditorTest, SavingClosesThePageAndKeepsNothing) {
  auto editor = openEditor(AddNewRemindViewController::kOldRemind);
  auto& picker = *editor->datePicker();
  // Moves the picker an hour on, so a kept time would show up on the reopened editor.
  picker.setDate(picker.date().addingSeconds(3600));
  driver.tapText("保存");
  driver.settle();
  EXPECT_EQ(topScreen(), home()->viewController());
  // Saving stores no reminder on the member or the holder and sends no setDeviceConfig request to
  // the cloud.
  EXPECT_TRUE(member->measureRemind().empty());
  EXPECT_TRUE(holder->measureRemind().empty());
  EXPECT_TRUE(sim->requestsFor("setDeviceConfig").empty());

  // Reopening still shows 08:30, so the hour added before saving was not kept.
  auto again = openEditor(AddNewRemindViewController::kOldRemind);
  EXPECT_EQ(platform::formatDate(again->datePicker()->date(), "HH:mm", "en_US", platform::TimeZone::device()),
            "08:30");
}

TEST_F(ReminderEditorTest, TheRepeatPageStartsFromTheSameTicksEachTimeAndATapSwitchesOne) {
  openEditor(AddNewRemindViewController::kNewRemind);
  // Indexes 1, 2 and 5 start ticked, row 0 being "每周一" and row 6 "每周日".
  const std::vector<std::string> starting = {kUnticked, kTicked, kTicked,  kUnticked,
                                             kUnticked, kTicked, kUnticked};
  auto repeat = openRepeat();
  ASSERT_TRUE(repeat);
  render("reminder-repeat");
  EXPECT_TRUE(driver.findByText("重复"));
  EXPECT_EQ(repeat->tableView()->frame(), ui::Rect(0, 79, 320, 350));
  EXPECT_EQ(ticks(*repeat), starting);
  auto first = std::dynamic_pointer_cast<ReminderRepeatTableViewCell>(
      repeat->tableView()->cellForRowAtIndexPath({0, 0}));
  auto last = std::dynamic_pointer_cast<ReminderRepeatTableViewCell>(
      repeat->tableView()->cellForRowAtIndexPath({0, 6}));
  EXPECT_EQ(first->titleLabel()->text(), "每周一");
  // Every row but the last shows its top line; the last hides it and shows its bottom line.
  EXPECT_FALSE(first->topLineImageView()->isHidden());
  EXPECT_EQ(last->titleLabel()->text(), "每周日");
  EXPECT_TRUE(last->topLineImageView()->isHidden());
  EXPECT_FALSE(last->bottomLineImageView()->isHidden());

  driver.tapText("每周二");
  driver.settle();
  EXPECT_EQ(ticks(*repeat)[1], kUnticked);
  // Two taps before one settle: "每周二" goes back to ticked and "每周日" turns ticked.
  driver.tapText("每周二");
  driver.tapText("每周日");
  driver.settle();
  EXPECT_EQ(ticks(*repeat)[1], kTicked);
  EXPECT_EQ(ticks(*repeat)[6], kTicked);

  // After going back, the repeat page opens with the starting ticks again, so its taps are not
  // kept.
  repeat->back();
  driver.settle();
  EXPECT_EQ(ticks(*openRepeat()), starting);
}

TEST_F(ReminderEditorTest, TheMessageKeepsToEighteenCharactersByTheseRules) {
  // Each of these characters takes three bytes in UTF-8, so stepping by 3 below splits the string
  // into its eighteen single characters.
  const std::string eighteen = "一二三四五六七八九十一二三四五六七八";
  struct Case {
    const char* what;
    const char* systemVersion;
    std::vector<std::string> typed;  // each typed at once, in turn
    std::string text;
    std::string count;
    bool alert;
  };
  std::vector<std::string> eighteenByOne, nineteenByOne;
  for (std::size_t i = 0; i < eighteen.size(); i += 3) eighteenByOne.push_back(eighteen.substr(i, 3));
  nineteenByOne = eighteenByOne;
  nineteenByOne.push_back("九");
  // The count label shows characters still free out of 18: "abc" between end spaces and a tab
  // counts 3, leaving 15; "a b\nc" counts 5, leaving 13.
  const std::vector<Case> cases = {
      {"eighteen characters leave none and bring no alert", "8.4", eighteenByOne, eighteen, "0", false},
      {"the nineteenth brings the alert and the cut back", "8.4", nineteenByOne, eighteen, "0", true},
      {"spaces and tabs at the ends do not count",
       "8.4",
       {" ", " ", "a", "b", "c", "\t"},
       "  abc\t",
       "15",
       false},
      {"line breaks and inner spaces count", "8.4", {"a", " ", "b", "\n", "c"}, "a b\nc", "13", false},
      {"a paste over the limit is cut back",
       "8.4",
       {"ab", eighteen},
       "ab" + eighteen.substr(0, 48),
       "16",
       true},
      {"before 8.0 the nineteenth stays until the alert's button", "7.1", nineteenByOne, eighteen + "九", "0",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the message page opens, so the page sees this version.
    useSystemVersion(c.systemVersion);
    auto page = openMessage();
    ASSERT_TRUE(page);
    driver.tap(*page->messageTextField());
    for (const std::string& text : c.typed) driver.type(text);
    driver.settle();
    EXPECT_EQ(page->messageTextField()->text(), c.text);
    EXPECT_EQ(page->messageCountLabel()->text(), c.count);
    EXPECT_EQ(driver.alertMessage(), c.alert ? "您的输入不能超过18个字符" : "");
    // The alert is dismissed each time so the next case starts without one; backToHome then pops
    // every page above the home screen.
    if (c.alert) {
      EXPECT_EQ(driver.alertTitle(), "警告");
      driver.pressAlertButton("确定");
      driver.settle();
    }
    backToHome();
  }
}

// On 7.1 the nineteenth character stays while the alert is up, and the twentieth, "十", is not
// taken: the field holds 19 UTF-16 units.
TEST_F(ReminderEditorTest, BeforeSystemEightTheAlertsButtonClearsTheMessageAndNothingMoreIsTakenMeanwhile) {
  useSystemVersion("7.1");
  auto page = openMessage();
  driver.tap(*page->messageTextField());
  driver.type("一二三四五六七八九十一二三四五六七八");
  driver.type("九");
  driver.type("十");
  EXPECT_EQ(platform::utf16Length(page->messageTextField()->text()), 19u);
  // Pressing the alert's "确定" clears the whole message, not just the extra character.
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(page->messageTextField()->text(), "");
}

// The hint label shows over an empty field that is not being edited; focus hides it.
TEST_F(ReminderEditorTest, TheHintShowsOverAnEmptyMessageOnly) {
  auto page = openMessage();
  render("reminder-message");
  EXPECT_TRUE(driver.findByText("提醒留言"));
  EXPECT_TRUE(driver.isVisible(*page->messageLabel()));
  driver.tap(*page->messageTextField());
  EXPECT_FALSE(driver.isVisible(*page->messageLabel()));
  // Typing and deleting leaves the field empty again, so the hint can return once editing ends.
  driver.type("a");
  driver.deleteBackward();
  // A tap on the hint text outside the field ends editing, and with the field empty the hint comes
  // back.
  driver.tap(*driver.findByText("最多可输入18个字"));
  driver.settle();
  EXPECT_FALSE(page->messageTextField()->isFirstResponder());
  EXPECT_TRUE(driver.isVisible(*page->messageLabel()));
}

}  // namespace
