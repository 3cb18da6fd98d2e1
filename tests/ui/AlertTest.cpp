#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/alerts/ModalCardPresenter.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;
using uitest::Log;

// Records what an alert or sheet tells its delegate.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    log.push_back("clicked " + std::to_string(index) + " tag " + std::to_string(alert.tag()));
  }
  void alertViewDidDismissWithButtonIndex(AlertView&, int index) override {
    log.push_back("dismissed " + std::to_string(index));
  }
  void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override {
    log.push_back("sheet " + std::to_string(index));
  }
  Log log;
};

// A delegate that takes the system's cancel.
class CancelRecorder : public Recorder, public AlertViewCancelDelegate {
 public:
  void alertViewCancel(AlertView& alert) override {
    log.push_back("cancelled tag " + std::to_string(alert.tag()));
  }
};

class AlertTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen = showContent(std::make_shared<View>(Rect(0, 0, 320, 568)));
  }
  std::shared_ptr<AlertView> alert(std::optional<std::string> cancel, std::vector<std::string> others) {
    return std::make_shared<AlertView>("", "删除该测量结果？", recorder, std::move(cancel),
                                       std::move(others));
  }
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<ViewController> screen;
};

TEST_F(AlertTest, ThePressedButtonsIndexReachesTheDelegate) {
  auto shown = alert("Cancel", {"OK"});
  shown->setTag(11235813);
  shown->show();
  shown.reset();  // the window keeps a shown alert
  EXPECT_EQ(driver.alertMessage(), "删除该测量结果？");
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"Cancel", "OK"}));

  EXPECT_TRUE(driver.pressAlertButton("OK"));
  EXPECT_EQ(recorder->log, Log{"clicked 1 tag 11235813"});
  driver.settle();
  EXPECT_EQ(recorder->log, (Log{"clicked 1 tag 11235813", "dismissed 1"}));
  EXPECT_EQ(driver.topAlert(), nullptr);

  recorder->log.clear();
  alert("Cancel", {"OK"})->show();
  driver.pressAlertButton("Cancel");
  driver.settle();
  EXPECT_EQ(recorder->log, (Log{"clicked 0 tag 0", "dismissed 0"}));
}

TEST_F(AlertTest, DismissalByCodeSkipsClickedAndTheNewestAlertIsOnTop) {
  auto first = alert(std::nullopt, {"第一"});
  auto second = alert("OK", {});
  first->show();
  second->show();
  EXPECT_EQ(driver.topAlert(), second);
  EXPECT_FALSE(driver.isVisible(*first));

  second->dismissWithClickedButtonIndex(12, false);
  EXPECT_EQ(recorder->log, Log{"dismissed 12"});
  EXPECT_EQ(driver.topAlert(), first);
  EXPECT_TRUE(driver.isVisible(*first));
  // Alerts are direct subviews of the window's alert window while they are up.
  EXPECT_EQ(first->superview(), window->alertWindow());
}

TEST_F(AlertTest, EnteringTheBackgroundCancelsEachAlertOnScreenThatTakesTheCancelWithoutAClick) {
  Application::shared().launch(nullptr);
  auto cancelling = std::make_shared<CancelRecorder>();
  auto below = std::make_shared<AlertView>("", "删除该测量结果？", cancelling, "Cancel",
                                           std::vector<std::string>{"OK"});
  below->setTag(1);
  auto top = std::make_shared<AlertView>("", "删除该测量结果？", cancelling, std::nullopt,
                                         std::vector<std::string>{"稍后", "OK"});
  top->setTag(2);
  auto kept = alert("Cancel", {"好"});
  kept->setTag(3);
  kept->show();
  below->show();
  top->show();
  Application::shared().moveToBackground();
  EXPECT_EQ(cancelling->log, (Log{"cancelled tag 1", "dismissed 0", "cancelled tag 2", "dismissed -1"}));
  // An alert whose delegate does not take the cancel stays, as the phone keeps it.
  EXPECT_EQ(driver.topAlert(), kept);
  EXPECT_TRUE(recorder->log.empty());
  Application::shared().returnToForeground();
  EXPECT_TRUE(driver.pressAlertButton("好"));
  driver.settle();
  EXPECT_EQ(recorder->log, (Log{"clicked 1 tag 3", "dismissed 1"}));

  // Next time only the alert on screen is cancelled: not one gone before, nor one already going.
  cancelling->log.clear();
  below->show();
  top->show();
  driver.pressAlertButton("OK");
  Application::shared().moveToBackground();
  driver.settle();
  EXPECT_EQ(cancelling->log, (Log{"clicked 1 tag 2", "cancelled tag 1", "dismissed 0", "dismissed 1"}));
}

TEST_F(AlertTest, SecureFieldTakesTypedTextAndCustomSubviewsShowInThePanel) {
  auto shown = alert(std::nullopt, {"OK"});
  shown->setAlertViewStyle(AlertViewStyle::SecureTextInput);
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
  spinner->setCenter({135, 46});
  shown->addSubview(spinner);
  shown->show();
  EXPECT_TRUE(driver.type("secret1"));
  EXPECT_TRUE(driver.deleteBackward());
  EXPECT_EQ(shown->textFieldAtIndex(0)->text(), "secret");
  EXPECT_EQ(driver.text(*shown->textFieldAtIndex(0)), "••••••");
  EXPECT_EQ(shown->textFieldAtIndex(1), nullptr);
  EXPECT_EQ(spinner->superview(), shown);
  EXPECT_EQ(shown->subviews().back(), spinner);  // above the alert's own parts
}

// An alert's own field raises the keyboard as any field does: its keys lie above the alert's dimming and type
// only into that field, secure as it is, and the alert sits above them. When the alert goes, the field that
// was edited behind it takes the keys again.
TEST_F(AlertTest, AnAlertsFieldTakesTheKeysAboveWhichTheAlertSits) {
  auto behind = std::make_shared<TextField>(Rect(20, 100, 280, 30));
  screen->view()->addSubview(behind);
  ASSERT_TRUE(driver.tap(*behind));
  struct Shown {
    std::shared_ptr<View> panel;
    std::shared_ptr<AlertTextField> field;
    std::shared_ptr<Button> ok;
  };
  struct Road {
    const char* name;
    std::function<Shown()> show;
  };
  const Road roads[] = {
      {"alert view",
       [this] {
         auto shown = alert("取消", {"确定"});
         shown->setAlertViewStyle(AlertViewStyle::SecureTextInput);
         shown->show();
         return Shown{shown, shown->textFieldAtIndex(0), shown->buttons()[1]};
       }},
      {"alert controller", [this] {
         auto shown = std::make_shared<AlertController>("", "新密码", AlertControllerStyle::Alert);
         shown->addTextField([](AlertTextField& field) { field.setSecureTextEntry(true); });
         shown->addAction({"确定", AlertActionStyle::Default, {}});
         screen->presentViewController(shown, true);
         return Shown{shown->buttons()[0]->superview(), shown->textFields()[0], shown->buttons()[0]};
       }}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string typedBehind = behind->text();
    Shown shown = road.show();
    driver.settle();
    ASSERT_TRUE(shown.field->isFirstResponder());
    ASSERT_TRUE(KeyboardHost::shared().isVisible());
    const Rect keyboard = KeyboardHost::shared().frame();
    EXPECT_EQ(keyboard, Rect(0, 352, 320, 216));
    const Rect panel = driver.frameOnScreen(*shown.panel);
    EXPECT_LE(panel.maxY(), keyboard.minY());
    EXPECT_NEAR(panel.midY(), keyboard.minY() / 2, 1) << "in the middle of what the keys leave";

    auto keys = std::dynamic_pointer_cast<KeyboardView>(KeyboardHost::shared().shownInputView());
    ASSERT_TRUE(keys);
    for (const char* key : {"p", "w", "d", "x", "\u232B"}) EXPECT_TRUE(driver.tap(*keys->keyFor(key))) << key;
    EXPECT_EQ(shown.field->text(), "pwd");
    EXPECT_EQ(driver.text(*shown.field), "•••");
    EXPECT_EQ(behind->text(), typedBehind);

    EXPECT_TRUE(driver.tap(*shown.ok));
    driver.settle();
    EXPECT_FALSE(driver.topAlert());
    ASSERT_TRUE(behind->isFirstResponder());
    ASSERT_TRUE(KeyboardHost::shared().isVisible());
    keys = std::dynamic_pointer_cast<KeyboardView>(KeyboardHost::shared().shownInputView());
    ASSERT_TRUE(keys);
    EXPECT_TRUE(driver.tap(*keys->keyFor("a")));
  }
  EXPECT_EQ(behind->text(), "aa");
}

TEST_F(AlertTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
  auto sheet =
      std::make_shared<ActionSheet>("", recorder, "取消", "退出当前账户", std::vector<std::string>{"拍照"});
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  sheet->showInView(screen->view());
  driver.settle();
  driver.pressAlertButton("退出当前账户");
  driver.settle();
  EXPECT_EQ(recorder->log, Log{"sheet 0"});
  EXPECT_FALSE(sheet->isVisible());
}

TEST_F(AlertTest, ProgressOverlayIsFoundAgainThroughItsViewAndTakesTheTouches) {
  auto view = screen->view();
  auto button = std::make_shared<Button>(ButtonType::System, Rect(100, 300, 120, 44));
  int taps = 0;
  button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  view->addSubview(button);

  auto overlay = ProgressOverlay::showOn(view, true);
  overlay->setLabelText("Uploading...");
  EXPECT_EQ(ProgressOverlay::findOn(view), overlay);
  EXPECT_EQ(driver.findByText("Uploading..."), overlay);
  driver.tap(*button);
  EXPECT_EQ(taps, 0);

  overlay->setMode(ProgressOverlayMode::Determinate);
  overlay->setProgress(1.5);
  EXPECT_EQ(overlay->progress(), 1);

  EXPECT_TRUE(ProgressOverlay::hideFrom(view, true));
  EXPECT_NE(overlay->superview(), nullptr);  // still fading out
  advance(ProgressOverlay::kFadeDuration);
  EXPECT_EQ(overlay->superview(), nullptr);
  EXPECT_FALSE(ProgressOverlay::hideFrom(view, true));
  driver.tap(*button);
  EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, AnOverlayFadingOutGoesWithTheViewItCovers) {
  auto view = std::make_shared<View>(Rect(0, 0, 320, 480));
  std::weak_ptr<ProgressOverlay> overlay = ProgressOverlay::showOn(view, true);
  ProgressOverlay::hideFrom(view, true);
  view.reset();
  EXPECT_TRUE(overlay.expired());
  advance(ProgressOverlay::kFadeDuration);
}

TEST_F(AlertTest, CardPresenterDismissesOnAnOutsideTapOnlyWhenAllowed) {
  auto& presenter = ModalCardPresenter::shared();
  int dismissals = 0;
  presenter.setDismissHandler([&] { ++dismissals; });
  auto card = std::make_shared<View>(Rect(0, 0, 286, 380));
  card->setBackgroundColor(Color::whiteColor());

  presenter.setTapOutsideToDismiss(false);
  presenter.show(card, true);
  driver.settle();
  EXPECT_NE(presenter.window()->windowLevel(), window->windowLevel());
  EXPECT_EQ(card->window(), presenter.window());
  EXPECT_TRUE(window->isKeyWindow());
  driver.tapAt({10, 10});
  EXPECT_TRUE(presenter.isShowing());

  presenter.setTapOutsideToDismiss(true);
  driver.tap(*card);  // inside the card: stays
  EXPECT_TRUE(presenter.isShowing());
  driver.tapAt({10, 10});
  driver.settle();
  EXPECT_FALSE(presenter.isShowing());
  EXPECT_EQ(dismissals, 1);

  presenter.show(card, false);
  driver.tap(*presenter.closeButton());
  driver.settle();
  EXPECT_EQ(dismissals, 2);
}

// An alert or a card whose window goes while it fades out leaves nothing behind, whether the fade runs to its
// end or the run loop drops it unrun (resetting the clock forgets every pending timer). The fade's completion
// holds the panel or the card's window, and each holds its running animation.
TEST_F(AlertTest, AnOverlayFadingOutAsItsWindowGoesLeavesNothingBehind) {
  struct Case {
    const char* overlay;
    std::function<std::weak_ptr<View>()> fadeOut;
  };
  const Case overlays[] = {{"alert",
                            [&] {
                              auto shown = alert(std::nullopt, {"OK"});
                              shown->show();
                              driver.settle();
                              EXPECT_TRUE(driver.pressAlertButton("OK"));
                              return std::weak_ptr<View>(shown);
                            }},
                           {"card", [&] {
                              auto& presenter = ModalCardPresenter::shared();
                              presenter.show(std::make_shared<View>(Rect(0, 0, 286, 380)), false);
                              std::weak_ptr<View> cardWindow = presenter.window();
                              presenter.hide(true);
                              return cardWindow;
                            }}};
  for (bool fadeRuns : {true, false}) {
    for (const Case& c : overlays) {
      window = std::make_shared<Window>();
      window->makeKeyAndVisible();
      std::weak_ptr<View> overlay = c.fadeOut();
      window.reset();
      screen.reset();
      ASSERT_FALSE(overlay.expired()) << c.overlay << " is fading out";
      if (fadeRuns) {
        advance(1);
      } else {
        Animator::shared().reset();
        platform::RunLoop::main().resetVirtual(platform::RunLoop::main().wallNow());
      }
      EXPECT_TRUE(overlay.expired()) << c.overlay
                                     << (fadeRuns ? " after its fade" : " with its fade dropped");
    }
  }
}

// What a finger at the point on the screen touches: the view there in the frontmost window that has one.
std::shared_ptr<View> touchedAt(Point point) {
  auto windows = Application::shared().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Point inWindow{point.x - (*it)->frame().minX(), point.y - (*it)->frame().minY()};
    if (auto hit = (*it)->hitTest(inWindow)) return hit;
  }
  return nullptr;
}

// A form's field is being edited, its keyboard up with a toolbar on top (260 points, from y 308), as on the
// family member editor. Whatever shows an alert or a sheet then, each of its buttons is above the keyboard
// and takes the finger; once it goes, the keyboard takes the finger again.
TEST_F(AlertTest, EveryAlertAndSheetIsAboveTheKeyboard) {
  auto field = std::make_shared<TextField>(Rect(20, 100, 280, 30));
  field->setInputAccessoryView(std::make_shared<Toolbar>(Rect(0, 0, 320, 44)));
  screen->view()->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  driver.settle();
  const Rect keyboard = KeyboardHost::shared().frame();
  ASSERT_EQ(keyboard, Rect(0, 308, 320, 260));

  struct Road {
    const char* name;
    std::function<std::vector<std::shared_ptr<Button>>()> show;
    const char* press;
  };
  const Road roads[] = {
      {"alert view",
       [] {
         auto shown =
             std::make_shared<AlertView>("", "修改成功！", std::weak_ptr<AlertViewDelegate>(), "确定");
         shown->show();
         return shown->buttons();
       },
       "确定"},
      {"alert controller presented by the screen",
       [&] {
         auto alert = std::make_shared<AlertController>("", "修改成功！", AlertControllerStyle::Alert);
         alert->addAction({"确定", AlertActionStyle::Cancel, {}});
         screen->presentViewController(alert, true);
         return alert->buttons();
       },
       "确定"},
      {"alert controller as a sheet",
       [&] {
         auto sheet = std::make_shared<AlertController>("", "", AlertControllerStyle::ActionSheet);
         sheet->addAction({"拍照", AlertActionStyle::Default, {}});
         sheet->addAction({"取消", AlertActionStyle::Cancel, {}});
         screen->presentViewController(sheet, true);
         return sheet->buttons();
       },
       "取消"},
      {"action sheet",
       [&] {
         auto sheet =
             std::make_shared<ActionSheet>("", std::weak_ptr<ActionSheetDelegate>(), "取消", std::nullopt,
                                           std::vector<std::string>{"拍照", "从相册选择"});
         sheet->showInView(screen->view());
         return sheet->buttons();
       },
       "取消"}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::vector<std::shared_ptr<Button>> buttons = road.show();
    driver.settle();
    ASSERT_FALSE(buttons.empty());
    bool overlaps = false;
    for (const auto& button : buttons) {
      overlaps = overlaps || driver.frameOnScreen(*button).intersects(keyboard);
      auto touched = touchedAt(driver.frameOnScreen(*button).center());
      EXPECT_TRUE(touched && touched->isDescendantOf(button.get())) << button->currentTitle();
    }
    ASSERT_TRUE(overlaps) << "a button sits where the keyboard is";
    EXPECT_FALSE(driver.type("z")) << "typing reaches no field under the dimming";

    EXPECT_TRUE(driver.pressAlertButton(road.press));
    driver.settle();
    EXPECT_FALSE(driver.topAlert());
    ASSERT_TRUE(field->isFirstResponder());
    auto keys = std::dynamic_pointer_cast<KeyboardView>(KeyboardHost::shared().shownInputView());
    ASSERT_TRUE(keys);
    EXPECT_TRUE(driver.tap(*keys->keyFor("a"))) << "the keyboard takes the finger again";
  }
  EXPECT_EQ(field->text(), "aaaa");
}

}  // namespace
