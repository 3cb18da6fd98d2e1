// Text fields and text views as a user types into them: the delegate's say over each change, beginning and
// ending editing (an alert and disabling end it too, and the alert gives it back), the return key, the
// keyboard area and its notifications, input views with accessory toolbars, the edit menu, and where the
// caret stands.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

class RecordingFieldDelegate : public TextFieldDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField&) override {
    events.push_back("should begin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { events.push_back("did begin"); }
  bool textFieldShouldEndEditing(TextField&) override {
    events.push_back("should end");
    return allowEnd;
  }
  void textFieldDidEndEditing(TextField& field) override {
    bool interrupted = field.editingEnd() == TextEntry::EditingEnd::Interrupted;
    events.push_back(interrupted ? "did end, interrupted" : "did end");
  }
  bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, platform::Utf16Range range,
                                                               const std::string& replacement) override {
    changes.push_back({range.location, range.length, replacement});
    return replacement.find_first_of("0123456789") == std::string::npos;
  }
  bool textFieldShouldReturn(TextField&) override {
    events.push_back("should return");
    return true;
  }
  struct Change {
    std::size_t location;
    std::size_t length;
    std::string replacement;
    friend bool operator==(const Change&, const Change&) = default;
    friend void PrintTo(const Change& c, std::ostream* out) {
      *out << "{" << c.location << ", " << c.length << ", \"" << c.replacement << "\"}";
    }
  };
  bool allowBegin = true;
  bool allowEnd = true;
  std::vector<std::string> events;
  std::vector<Change> changes;
};

class KeyboardLog {
 public:
  KeyboardLog() {
    for (const std::string& name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                                    UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}) {
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) {
            entries.push_back({n.name, keyboardFrameFromUserInfo(n.userInfo, UIKeyboardFrameBeginUserInfoKey),
                               keyboardFrameFromUserInfo(n.userInfo, UIKeyboardFrameEndUserInfoKey)});
          });
    }
  }
  ~KeyboardLog() { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : entries) result.push_back(entry.name);
    return result;
  }
  struct Entry {
    std::string name;
    Rect begin;
    Rect end;
  };
  std::vector<Entry> entries;
};

class TextInputTest : public uitest::TextFieldTest {
 protected:
  void SetUp() override {
    TextFieldTest::SetUp();
    field->setDelegate(delegate);
  }
  std::shared_ptr<TextField> addField(double y) {
    auto made = TextFieldTest::addField(y);
    made->setDelegate(delegate);
    return made;
  }
  std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>();
};

TEST_F(TextInputTest, TheDelegateRefusesAChangeAndTheFieldKeepsItsText) {
  int changedEvents = 0, notifications = 0;
  field->addAction(ControlEvent::EditingChanged, [&](Control&) { ++changedEvents; });
  platform::NotificationCenter::defaultCenter().addObserver(
      this, UITextFieldTextDidChangeNotification, [&](const platform::Notification&) { ++notifications; },
      field.get());
  driver.tap(*field);
  ASSERT_TRUE(field->isFirstResponder());

  EXPECT_TRUE(driver.type("血压"));
  EXPECT_TRUE(driver.type("120"));
  EXPECT_TRUE(driver.type("😀"));
  EXPECT_EQ(field->text(), "血压😀");
  EXPECT_TRUE(driver.deleteBackward());
  EXPECT_EQ(field->text(), "血压");
  using Change = RecordingFieldDelegate::Change;
  // Ranges count UTF-16 units: the emoji is two, and a backspace takes both.
  EXPECT_EQ(delegate->changes, (std::vector<Change>{{0, 0, "血压"}, {2, 0, "120"}, {2, 0, "😀"}, {2, 2, ""}}));
  EXPECT_EQ(changedEvents, 3);
  EXPECT_EQ(notifications, 3);
  platform::NotificationCenter::defaultCenter().removeObserver(this);

  // Text set by code tells nobody.
  field->setText("收缩压");
  EXPECT_EQ(changedEvents, 3);
}

// A secure field that begins editing with text (a remembered password) takes the first key typed, or a
// backspace, in place of all of that text, and the keys after it add to what was typed; each new editing
// starts so again. A change the delegate refuses (it refuses digits) leaves the text whole, still to be
// replaced. A plain field keeps its text and adds to it.
TEST_F(TextInputTest, ASecureFieldsFirstChangeReplacesItsTextAndAPlainFieldAddsToIt) {
  using Change = RecordingFieldDelegate::Change;
  struct Case {
    bool secure;
    std::vector<std::string> keys;  // "⌫" deletes; "|" ends the editing and taps the field again
    std::string text;
    Change first;  // the first change the delegate is asked about
  } cases[] = {
      {true, {"a", "b"}, "ab", {0, 6, "a"}},
      {true, {"⌫"}, "", {0, 6, ""}},
      {true, {"⌫", "a"}, "a", {0, 6, ""}},
      {true, {"1", "a", "b"}, "ab", {0, 6, "1"}},
      {true, {"a", "|", "b", "c"}, "bc", {0, 6, "a"}},
      {false, {"a", "b"}, "hiddenab", {6, 0, "a"}},
      {false, {"⌫"}, "hidde", {5, 1, ""}},
      {false, {"a", "|", "b"}, "hiddenab", {6, 0, "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.secure ? "secure " : "plain ") + c.text);
    field->setSecureTextEntry(c.secure);
    field->setText("hidden");
    delegate->changes.clear();
    driver.tap(*field);
    ASSERT_TRUE(field->isFirstResponder());
    for (const std::string& key : c.keys) {
      if (key == "|") {
        field->resignFirstResponder();
        driver.tap(*field);
      } else if (key == "⌫") {
        driver.deleteBackward();
      } else {
        driver.type(key);
      }
    }
    EXPECT_EQ(field->text(), c.text);
    ASSERT_FALSE(delegate->changes.empty());
    EXPECT_EQ(delegate->changes.front(), c.first);
    field->resignFirstResponder();
  }
}

// An alert takes the keys from the field being edited: the field stops editing while the alert shows and
// begins editing again, caret where it was, when the alert goes, so a secure field's first key replaces its
// text then (once, a tap while editing again changes nothing) and a plain field types on where it was. A
// field disabled while editing stops editing too, and begins again at a tap once enabled. The delegate
// hears either ending as an interruption, not as the person leaving the field.
TEST_F(TextInputTest, AnAlertOrDisablingEndsTheEditingThatTheAlertsGoingBegins) {
  enum class Interruption { AlertView, AlertController, Disabling };
  struct Case {
    const char* name;
    Interruption by;
    bool secure;
    bool tapAfter;  // a tap on the field before the keys after the interruption
    std::string text;
  } cases[] = {
      {"alert view over a secure field", Interruption::AlertView, true, false, "bc"},
      {"alert controller over a secure field", Interruption::AlertController, true, true, "bc"},
      {"alert view over a plain field", Interruption::AlertView, false, false, "hiabcdden"},
      {"secure field disabled", Interruption::Disabling, true, true, "bc"},
      {"plain field disabled", Interruption::Disabling, false, true, "hiaddenbc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setSecureTextEntry(c.secure);
    field->setText("hidden");
    ASSERT_TRUE(driver.tap(*field));
    driver.settle();
    field->setSelectedRange({2, 0});
    ASSERT_TRUE(driver.typeOnKeys("a"));
    EXPECT_EQ(field->text(), c.secure ? "a" : "hiadden");

    delegate->events.clear();
    switch (c.by) {
      case Interruption::AlertView:
        std::make_shared<AlertView>("请重试", "用户名或密码错误", std::weak_ptr<AlertViewDelegate>(), "确定")
            ->show();
        break;
      case Interruption::AlertController: {
        auto alert =
            std::make_shared<AlertController>("请重试", "用户名或密码错误", AlertControllerStyle::Alert);
        alert->addAction({"确定", AlertActionStyle::Default, {}});
        window->rootViewController()->presentViewController(alert, true);
        break;
      }
      case Interruption::Disabling:
        field->setEnabled(false);
        break;
    }
    driver.settle();
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(KeyboardHost::shared().isVisible());
    EXPECT_EQ(delegate->events, std::vector<std::string>{"did end, interrupted"});
    EXPECT_FALSE(driver.type("z")) << "typing reaches no field";

    if (c.by == Interruption::Disabling) {
      field->setEnabled(true);
      EXPECT_FALSE(field->isEditing());
    } else {
      ASSERT_TRUE(driver.pressAlertButton("确定"));
    }
    driver.settle();
    if (c.tapAfter) {
      ASSERT_TRUE(driver.tap(*field));
    }
    ASSERT_TRUE(field->isEditing());
    EXPECT_TRUE(driver.typeOnKeys("bc"));
    EXPECT_EQ(field->text(), c.text);
    field->resignFirstResponder();
    driver.settle();
  }
}

// Runs `act` as a button of an alert view or an action sheet is pressed, before the prompt goes.
class ButtonAction : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  explicit ButtonAction(std::function<void()> act) : act_(std::move(act)) {}
  void alertViewClickedButtonAtIndex(AlertView&, int) override { act_(); }
  void actionSheetClickedButtonAtIndex(ActionSheet&, int) override { act_(); }

 private:
  std::function<void()> act_;
};

// A prompt's button that pushes a screen, or pops the field's own, with the slide: the prompt goes while
// the field's screen still slides away in the window, and the field it took the keys from is not given
// them back (keys typed then would reach a screen that is leaving).
TEST_F(TextInputTest, AFieldWhoseScreenAPromptsButtonSlidesAwayIsNotGivenTheKeysBack) {
  enum class Prompt { AlertView, ActionSheet };
  struct Case {
    const char* name;
    Prompt prompt;
    bool push;  // else a pop
  } cases[] = {
      {"alert view pushes", Prompt::AlertView, true},
      {"alert view pops", Prompt::AlertView, false},
      {"action sheet pops", Prompt::ActionSheet, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    auto form = std::make_shared<ViewController>();
    form->view()->addSubview(field);
    auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    navigation->pushViewController(form, false);
    window->setRootViewController(navigation);
    driver.settle();
    ASSERT_TRUE(driver.tap(*field));
    driver.settle();
    ASSERT_TRUE(driver.typeOnKeys("a"));

    auto action = std::make_shared<ButtonAction>([&] {
      if (c.push) {
        navigation->pushViewController(std::make_shared<ViewController>(), true);
      } else {
        navigation->popViewController(true);
      }
    });
    if (c.prompt == Prompt::AlertView) {
      std::make_shared<AlertView>("", "已保存", action, "确定")->show();
    } else {
      std::make_shared<ActionSheet>("", action, "取消", std::nullopt, std::vector<std::string>{"确定"})
          ->showInView(form->view());
    }
    driver.settle();
    ASSERT_FALSE(field->isEditing());
    delegate->events.clear();

    ASSERT_TRUE(driver.pressAlertButton("确定"));
    advance(0.25);
    ASSERT_TRUE(window->alertWindow()->isHidden()) << "the prompt has gone";
    ASSERT_EQ(field->window(), window) << "the field's screen still slides away";
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(driver.type("z")) << "typing reaches no field";
    driver.settle();
    EXPECT_NE(navigation->topViewController(), form);
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(delegate->events.empty()) << ::testing::PrintToString(delegate->events);
  }
}

TEST_F(TextInputTest, EditingBeginsAndEndsWithTheKeyboardAreaAndItsNotifications) {
  KeyboardLog keyboard;
  std::vector<std::string> actions;
  field->addAction(ControlEvent::EditingDidBegin, [&](Control&) { actions.push_back("began"); });
  field->addAction(ControlEvent::EditingDidEnd, [&](Control&) { actions.push_back("ended"); });

  delegate->allowBegin = false;
  driver.tap(*field);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_TRUE(keyboard.entries.empty());

  delegate->allowBegin = true;
  delegate->events.clear();
  driver.tap(*field);
  driver.settle();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"should begin", "did begin"}));
  EXPECT_EQ(actions, std::vector<std::string>{"began"});
  ASSERT_EQ(keyboard.names(),
            (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardDidShowNotification}));
  EXPECT_EQ(keyboard.entries[0].begin, (Rect{0, 568, 320, 216}));
  EXPECT_EQ(keyboard.entries[0].end, (Rect{0, 352, 320, 216}));
  EXPECT_TRUE(KeyboardHost::shared().isVisible());

  // Another field takes over: the first ends, the keyboard stays up.
  auto second = addField(200);
  delegate->events.clear();
  delegate->allowEnd = false;
  driver.tap(*second);
  EXPECT_TRUE(field->isFirstResponder()) << "the first field refused to end";
  delegate->allowEnd = true;
  delegate->events.clear();
  driver.tap(*second);
  driver.settle();
  EXPECT_EQ(delegate->events,
            (std::vector<std::string>{"should begin", "should end", "did end", "did begin"}));
  EXPECT_TRUE(second->isFirstResponder());
  EXPECT_EQ(keyboard.names().size(), 4u);
  EXPECT_EQ(keyboard.names().back(), UIKeyboardDidShowNotification);

  // Editing ends as the view holding the field goes: the keyboard goes with it.
  content->endEditing(true);
  driver.settle();
  EXPECT_EQ(keyboard.names().back(), UIKeyboardDidHideNotification);
  EXPECT_EQ(keyboard.entries.back().end, (Rect{0, 568, 320, 216}));
  EXPECT_FALSE(KeyboardHost::shared().isVisible());
}

// While a field is edited the caret stands after the last glyph, as on the phone, whatever the alignment: the
// text (or a right-aligned placeholder) shows every column of its ink it shows when not edited, none of
// them under the caret, and the caret stays in the field.
TEST_F(TextInputTest, TheCaretStandsAfterTheLastGlyphWhateverTheAlignment) {
  struct Case {
    TextAlignment alignment;
    std::string text;
  } cases[] = {
      {TextAlignment::Left, "WWW"},    {TextAlignment::Center, "WWW"}, {TextAlignment::Right, "WWW"},
      {TextAlignment::Right, "昵称W"}, {TextAlignment::Right, ""},  // the placeholder
  };
  constexpr double kScale = 2;
  field->setPlaceholder("请输入昵称");
  // The columns (in pixels) that hold the text's neutral ink, and those of the caret's tint.
  struct Columns {
    int firstInk = -1, lastInk = -1, firstCaret = -1, lastCaret = -1;
  };
  auto columns = [&] {
    ImagePtr picture = driver.screenshot(kScale);
    Rect area = driver.frameOnScreen(*field).insetBy(2, 2);
    Columns found;
    for (int x = int(area.minX() * kScale); x < int(area.maxX() * kScale); ++x) {
      for (int y = int(area.minY() * kScale); y < int(area.maxY() * kScale); ++y) {
        Color pixel = picture->pixelColor(x, y);
        bool ink = pixel.red < 0.9 && std::abs(pixel.blue - pixel.red) < 0.05;
        bool caret = pixel.blue > 0.9 && pixel.red < 0.3;
        if (ink) found.lastInk = x;
        if (ink && found.firstInk < 0) found.firstInk = x;
        if (caret) found.lastCaret = x;
        if (caret && found.firstCaret < 0) found.firstCaret = x;
      }
    }
    return found;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " aligned " + std::to_string(static_cast<int>(c.alignment)));
    field->setTextAlignment(c.alignment);
    field->setText(c.text);
    driver.settle();
    Columns shown = columns();
    ASSERT_GE(shown.firstInk, 0);
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.settle();
    Columns edited = columns();
    ASSERT_GE(edited.firstCaret, 0);
    EXPECT_EQ(edited.lastInk - edited.firstInk, shown.lastInk - shown.firstInk) << "ink under the caret";
    EXPECT_GE(edited.firstCaret, edited.lastInk) << "the caret before the last glyph's end";
    EXPECT_LT(edited.lastCaret, int(driver.frameOnScreen(*field).maxX() * kScale));
    field->resignFirstResponder();
  }
}

TEST_F(TextInputTest, TheReturnKeyEndsEditingOnlyForAFieldThatExitsOnIt) {
  driver.tap(*field);
  driver.type("\n");
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(delegate->events.back(), "should return");
  EXPECT_EQ(field->text(), "");

  int exits = 0;
  field->addAction(ControlEvent::EditingDidEndOnExit, [&](Control&) { ++exits; });
  driver.type("\n");
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TextInputTest, ThreeWheelInputViewWithAToolbarReportsItsSelection) {
  class Weight : public PickerViewDataSource, public PickerViewDelegate {
   public:
    explicit Weight(std::shared_ptr<TextField> field) : field_(field) {}
    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int component) override {
      return component == 0 ? 2 : 10;
    }
    std::optional<std::string> pickerViewTitleForRowForComponent(PickerView&, int row, int) override {
      return std::to_string(row);
    }
    void pickerViewDidSelectRowInComponent(PickerView& picker, int row, int component) override {
      picks.push_back({row, component});
      std::string text;
      for (int c = 0; c < 3; ++c) text += std::to_string(picker.selectedRowInComponent(c));
      field_->setText(text + " 公斤");
    }
    std::vector<std::pair<int, int>> picks;

   private:
    std::shared_ptr<TextField> field_;
  };
  auto picker = std::make_shared<PickerView>();
  auto weight = std::make_shared<Weight>(field);
  picker->setDataSource(weight);
  picker->setDelegate(weight);
  auto toolbar = std::make_shared<Toolbar>(Rect{0, 0, 320, 38});
  toolbar->setItems({std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace, nullptr),
                     std::make_shared<BarButtonItem>(
                         BarButtonSystemItem::Done, [&](BarButtonItem&) { field->resignFirstResponder(); })});
  field->setInputView(picker);
  field->setInputAccessoryView(toolbar);

  driver.tap(*field);
  driver.settle();
  EXPECT_EQ(KeyboardHost::shared().frame(), (Rect{0, 568 - 216 - 38, 320, 216 + 38}));
  EXPECT_EQ(driver.frameOnScreen(*picker), (Rect{0, 568 - 216, 320, 216}));
  EXPECT_EQ(driver.frameOnScreen(*toolbar).minY(), 568 - 216 - 38);

  driver.pick(*picker, 1, 0);
  driver.pick(*picker, 6, 1);
  driver.pick(*picker, 5, 2);
  driver.pick(*picker, 3, 2);
  EXPECT_EQ(weight->picks, (std::vector<std::pair<int, int>>{{1, 0}, {6, 1}, {5, 2}, {3, 2}}));
  EXPECT_EQ(field->text(), "163 公斤");

  // A tap on the row below the band picks it; the toolbar's done item ends editing and the area goes.
  auto below = picker->viewForRow(4, 2);
  ASSERT_NE(below, nullptr);
  driver.tap(*below);
  driver.settle();
  EXPECT_EQ(picker->selectedRowInComponent(2), 4);
  EXPECT_EQ(field->text(), "164 公斤");
  ASSERT_TRUE(driver.tapText("完成"));
  driver.settle();
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(picker->superview(), nullptr);
}

TEST_F(TextInputTest, TheEditMenuOffersWhatTheFieldAllowsAndAFieldWithoutOneShowsNone) {
  field->setText("120/80");
  driver.longPress(*field);
  auto& menu = MenuController::sharedMenuController();
  ASSERT_TRUE(menu.isMenuVisible());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(menu.menuActions(), (std::vector<EditAction>{EditAction::Select, EditAction::SelectAll}));
  ASSERT_TRUE(driver.tapText("全选"));
  EXPECT_EQ(menu.menuActions(), (std::vector<EditAction>{EditAction::Cut, EditAction::Copy}));
  ASSERT_TRUE(driver.tapText("拷贝"));
  EXPECT_EQ(Pasteboard::generalPasteboard().string(), "120/80");
  EXPECT_FALSE(menu.isMenuVisible());

  class NoMenuField : public TextField {
   public:
    using TextField::TextField;
    bool canPerformAction(EditAction, Object*) override {
      MenuController::sharedMenuController().setMenuVisible(false, false);
      return false;
    }
  };
  auto guarded = std::make_shared<NoMenuField>(Rect{20, 200, 280, 32});
  content->addSubview(guarded);
  driver.longPress(*guarded);
  EXPECT_TRUE(guarded->isFirstResponder());
  EXPECT_FALSE(menu.isMenuVisible());
  // Typing still works; pasting through the menu cannot happen.
  driver.type("abc");
  guarded->performEditAction(EditAction::Paste);
  EXPECT_EQ(guarded->text(), "abc");
}

TEST_F(TextInputTest, ATextViewTakesLinesAndGrowsItsContent) {
  class Limit : public TextViewDelegate {
   public:
    bool textViewShouldChangeTextInRangeReplacementText(TextView& view, platform::Utf16Range,
                                                        const std::string&) override {
      return platform::utf16Length(view.text()) < 18;
    }
    void textViewDidChange(TextView&) override { ++changes; }
    int changes = 0;
  };
  auto limit = std::make_shared<Limit>();
  auto note = std::make_shared<TextView>(Rect{20, 300, 280, 60});
  note->setFont(Font::systemFont(17));
  note->setDelegate(limit);
  content->addSubview(note);
  double empty = note->contentSize().height;

  driver.tap(*note);
  ASSERT_TRUE(note->isFirstResponder());
  driver.type("早上测量");
  driver.type("\n");
  driver.type("晚上测量");
  driver.type("\n");
  driver.type("睡前测量");
  EXPECT_EQ(note->text(), "早上测量\n晚上测量\n睡前测量");
  EXPECT_GT(note->contentSize().height, empty * 2);
  EXPECT_GT(note->contentOffset().y, 0) << "the caret stays in view";
  driver.type("一二三四五六七");
  driver.type("八");
  EXPECT_EQ(platform::utf16Length(note->text()), 21u) << "the delegate looks at the text before each change";
  EXPECT_EQ(limit->changes, 6);

  note->setEditable(false);
  EXPECT_FALSE(note->isFirstResponder());
}

}  // namespace
