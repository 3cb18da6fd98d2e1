/*
 * Tests how a navigation controller and modal presentation drive the lifecycle hooks of logging
 * screens, read back as a log of "name.event" strings. Each test builds a stack with start(), acts
 * by pushing, popping, presenting, tapping or typing, then compares take() with the expected
 * sequence. Animated transitions are split with advance() or driver.settle(), so the "will" hooks
 * and the "did" hooks are checked in separate steps. The last test checks that editing ends when
 * any screen covers the field being edited.
 */
#include <gtest/gtest.h>

#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/text/TextField.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;
using uitest::Log;
using uitest::LoggingController;

class NavigationTest : public uitest::UiTest {
 protected:
  // Every screen writes into the fixture's one shared log under its own name, so the hooks of all
  // screens interleave in the order they ran.
  std::shared_ptr<LoggingController> screen(const std::string& name) {
    return std::make_shared<LoggingController>(name, log);
  }
  // Clearing the log drops the root's own load and appearance hooks, so later checks see only what
  // the test itself caused.
  void start() {
    nav = std::make_shared<NavigationController>(screen("A"));
    window->setRootViewController(nav);
    log->clear();
  }
  // Copies the log and then clears it, so two calls in a row return slices that never overlap.
  Log take() {
    Log taken = *log;
    log->clear();
    return taken;
  }
  std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationTest, RootAppearsWithTheWindow) {
  nav = std::make_shared<NavigationController>(screen("A"));
  window->setRootViewController(nav);
  EXPECT_EQ(take(), (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));
  EXPECT_EQ(nav->topViewController()->navigationController(), nav);
}

TEST_F(NavigationTest, PushAndPopRunTheLifecycleHooksInOrder) {
  start();
  nav->pushViewController(screen("B"), true);
  EXPECT_EQ(take(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  advance(NavigationController::kSlideDuration);
  EXPECT_EQ(take(), (Log{"A.didDisappear", "B.didAppear"}));

  // The popped screen is held here until reset; the expected logs put "B.dealloc" after the slide
  // ends, not at the reset.
  auto popped = nav->popViewController(true);
  ASSERT_NE(popped, nullptr);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  popped.reset();
  EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear"}));
  advance(NavigationController::kSlideDuration);
  EXPECT_EQ(take(), (Log{"B.didDisappear", "A.didAppear", "B.dealloc"}));
  // With only the root left, popping returns nullptr.
  EXPECT_EQ(nav->popViewController(true), nullptr);
}

TEST_F(NavigationTest, PopToRootSkipsTheScreensInBetweenAndTheBackButtonPops) {
  start();
  nav->pushViewController(screen("B"), false);
  nav->pushViewController(screen("C"), false);
  take();
  // Only C, the top screen, gets disappearance hooks; B was never shown, so it logs nothing but
  // its dealloc once the returned vector is cleared.
  auto popped = nav->popToRootViewController(false);
  EXPECT_EQ(popped.size(), 2u);
  popped.clear();
  EXPECT_EQ(take(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear", "B.dealloc",
                         "C.dealloc"}));

  nav->pushViewController(screen("D"), false);
  take();
  // The back button exists once D sits above A, and tapping it pops like popViewController.
  auto back = nav->navigationBar()->backButtonView();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(driver.tap(*back));
  driver.settle();
  EXPECT_EQ(take(), (Log{"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear", "D.dealloc"}));
}

TEST_F(NavigationTest, APushDuringASlideFinishesTheSlideFirst) {
  start();
  nav->pushViewController(screen("B"), true);
  // A tenth of a second leaves the first slide running, so the second push must finish it first,
  // logging A.didDisappear and B.didAppear before any hook of C.
  advance(0.1);
  nav->pushViewController(screen("C"), true);
  EXPECT_EQ(take(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear",
                         "C.didLoad", "B.willDisappear", "C.willAppear"}));
  driver.settle();
  EXPECT_EQ(take(), (Log{"B.didDisappear", "C.didAppear"}));
  // After settling, C's view fills the controller's bounds, so the interrupted slide leaves no
  // offset behind.
  EXPECT_EQ(nav->topViewController()->view()->frame(), nav->view()->bounds());
}

TEST_F(NavigationTest, FullScreenPresentationCoversThePresenter) {
  start();
  auto presenter = nav->topViewController();
  bool presented = false, dismissed = false;
  presenter->presentViewController(screen("M"), true, [&] { presented = true; });
  EXPECT_EQ(take(), (Log{"M.didLoad", "A.willDisappear", "M.willAppear"}));
  // Completion runs only once the animation has ended, which is why presented is checked after
  // advancing.
  advance(0.4);
  EXPECT_TRUE(presented);
  EXPECT_EQ(take(), (Log{"A.didDisappear", "M.didAppear"}));
  ASSERT_NE(presenter->presentedViewController(), nullptr);
  EXPECT_EQ(presenter->presentedViewController()->presentingViewController(), presenter);

  // A second presentation from the same screen is refused.
  presenter->presentViewController(screen("N"), false);
  EXPECT_EQ(take(), (Log{"N.dealloc"}));

  presenter->presentedViewController()->dismissViewController(true, [&] { dismissed = true; });
  advance(0.4);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(take(), (Log{"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear", "M.dealloc"}));
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(NavigationTest, AlertControllerLeavesThePresenterAndRunsTheHandlerAfterDismissal) {
  start();
  Log handled;
  auto alert = std::make_shared<AlertController>("", "删除该测量结果？", AlertControllerStyle::Alert);
  alert->addAction({"Cancel", AlertActionStyle::Cancel, {}});
  // The handler records whether the alert is still presented when it runs; the expected "OK gone"
  // means it runs after the dismissal, not at the press.
  alert->addAction({"OK", AlertActionStyle::Default, [&](const AlertAction& a) {
                      handled.push_back(
                          a.title + (nav->topViewController()->presentedViewController() ? " up" : " gone"));
                    }});
  nav->topViewController()->presentViewController(alert, true);
  // Dropping the local reference shows the presentation keeps the alert alive until its button is
  // pressed.
  alert.reset();
  driver.settle();
  EXPECT_TRUE(take().empty());  // the screen under the alert neither disappears nor appears
  EXPECT_EQ(driver.alertMessage(), "删除该测量结果？");
  EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"Cancel", "OK"}));

  EXPECT_TRUE(driver.pressAlertButton("OK"));
  // The press alone does not run the handler; it runs only after settling.
  EXPECT_TRUE(handled.empty());
  driver.settle();
  EXPECT_EQ(handled, Log{"OK gone"});
  EXPECT_EQ(driver.topAlert(), nullptr);
}

// A field of the top screen is being edited, the keyboard up. Whatever screen comes over it, pushed or
// presented (the phone's picker, composers and posting sheet among them), ends that editing as it starts:
// the keyboard goes down and typed text no longer reaches the covered field. (Alerts and sheets show above
// the keyboard and leave the editing: AlertTest.)
TEST_F(NavigationTest, AScreenPushedOrPresentedOverAFieldBeingEditedEndsTheEditingAsItComes) {
  start();
  auto form = nav->topViewController();
  auto field = std::make_shared<TextField>(Rect(20, 100, 280, 30));
  form->view()->addSubview(field);
  // Adds a screen in the OverFullScreen style, so the rule is checked beyond the default
  // full-screen presentation.
  auto overFullScreen = [&] {
    auto sheet = screen("O");
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    return sheet;
  };
  struct Road {
    const char* name;
    std::function<void()> cover;
  };
  const Road roads[] = {
      {"pushed", [&] { nav->pushViewController(screen("B"), true); }},
      {"presented full screen", [&] { form->presentViewController(screen("M"), true); }},
      {"presented over full screen", [&] { form->presentViewController(overFullScreen(), true); }},
      {"photo picker", [&] { form->presentViewController(std::make_shared<ImagePickerController>(), true); }},
      {"mail composer",
       [&] { form->presentViewController(std::make_shared<MailComposeViewController>(), true); }},
      {"message composer",
       [&] { form->presentViewController(std::make_shared<MessageComposeViewController>(), true); }},
      {"posting sheet",
       [&] {
         form->presentViewController(std::make_shared<SocialComposeViewController>(SocialService::SinaWeibo),
                                     true);
       }},
  };
  // Each pass types exactly one "a" into the field, which the final check counts.
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    ASSERT_TRUE(field->becomeFirstResponder());
    driver.settle();
    ASSERT_TRUE(driver.type("a"));
    ASSERT_TRUE(KeyboardHost::shared().isVisible());

    road.cover();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(KeyboardHost::shared().isVisible()) << "the keyboard goes down as the screen comes";
    driver.settle();
    // The "z" goes nowhere the test checks; what matters is that the field's last character is
    // still the "a" typed before the cover.
    driver.type("z");
    EXPECT_EQ(field->text().back(), 'a') << "typed text reaches the covered field";

    // Undoes the cover by dismissing it if it was presented, otherwise by popping; the assertion
    // makes sure the form is on top again for the next road.
    if (form->presentedViewController()) {
      form->dismissViewController(false);
    } else {
      nav->popViewController(false);
    }
    driver.settle();
    ASSERT_EQ(nav->topViewController(), form);
  }
  // Seven roads give seven "a" characters, one per pass.
  EXPECT_EQ(field->text(), std::string(std::size(roads), 'a'));
}

}  // namespace
