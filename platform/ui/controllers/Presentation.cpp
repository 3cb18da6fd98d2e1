// Presenting a controller over the window and dismissing it: the presented view slides up from the bottom
// (full screen) or fades in (over full screen) in 0.4 or 0.2 seconds; the covered screen disappears only
// for full-screen presentations. A screen presented over one being edited ends that editing first, as on the
// phone: the keyboard goes down and typed text no longer reaches a field nobody sees. A system alert (or
// sheet) shows in the window's alert window, which holds the editing back until it goes (AlertWindow).

#include "platform/foundation/Log.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {
namespace {

constexpr double kSlideDuration = 0.4;
constexpr double kFadeDuration = 0.2;

}  // namespace

class PresentationDriver {
 public:
  static void present(ViewController& presenter, std::shared_ptr<ViewController> presented, bool animated,
                      std::function<void()> completion);
  static void dismiss(std::shared_ptr<ViewController> presented, bool animated,
                      std::function<void()> completion);
};

void PresentationDriver::present(ViewController& presenter, std::shared_ptr<ViewController> presented,
                                 bool animated, std::function<void()> completion) {
  auto presenterWindow = presenter.isViewLoaded() ? presenter.view()->window() : nullptr;
  if (!presented || !presenterWindow) {
    platform::logError("ui: cannot present from a screen that is not in a window");
    return;
  }
  if (presenter.presentedViewController() || presented->presentingViewController()) {
    platform::logError("ui: this screen already presents another one");
    return;
  }
  bool aboveKeyboard = presented->presentsAboveKeyboard();
  if (!aboveKeyboard) presenterWindow->endEditing(true);
  auto window = aboveKeyboard ? presenterWindow->alertWindow() : presenterWindow;
  bool fullScreen = presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
  auto covered = fullScreen ? window->topFullScreenController() : nullptr;
  presenter.presented_ = presented;
  presented->presenting_ = presenter.weakAs<ViewController>();
  window->pushPresented(presented);

  auto view = presented->view();
  Rect bounds = window->bounds();
  view->setFrame(bounds);
  if (covered) covered->beginAppearanceTransition(false, animated);
  presented->beginAppearanceTransition(true, animated);
  window->addContentView(view);

  auto finish = [covered, presented, completion = std::move(completion)](bool) {
    if (covered) covered->endAppearanceTransition();
    presented->endAppearanceTransition();
    if (completion) completion();
  };
  if (!animated) return finish(true);
  if (fullScreen) {
    View::performWithoutAnimation([&] { view->setFrame(bounds.offsetBy(0, bounds.height())); });
    View::animate(
        kSlideDuration, [view, bounds] { view->setFrame(bounds); }, finish);
  } else {
    View::performWithoutAnimation([&] { view->setAlpha(0); });
    View::animate(
        kFadeDuration, [view] { view->setAlpha(1); }, finish);
  }
}

void PresentationDriver::dismiss(std::shared_ptr<ViewController> presented, bool animated,
                                 std::function<void()> completion) {
  if (!presented || presented->beingDismissed_) return;
  auto window = presented->isViewLoaded() ? presented->view()->window() : nullptr;
  if (!window) return;
  // Whatever this one presents goes with it, at once.
  if (auto above = presented->presentedViewController()) dismiss(above, false, {});
  presented->beingDismissed_ = true;
  window->removePresented(presented.get());
  bool fullScreen = presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
  auto uncovered = fullScreen ? window->topFullScreenController() : nullptr;
  presented->beginAppearanceTransition(false, animated);
  if (uncovered) uncovered->beginAppearanceTransition(true, animated);

  auto view = presented->view();
  auto finish = [presented, uncovered, view, completion = std::move(completion)](bool) {
    view->removeFromSuperview();
    if (auto presenter = presented->presentingViewController()) presenter->presented_.reset();
    presented->presenting_.reset();
    presented->beingDismissed_ = false;
    presented->endAppearanceTransition();
    if (uncovered) uncovered->endAppearanceTransition();
    if (completion) completion();
  };
  if (!animated) return finish(true);
  if (fullScreen) {
    Rect frame = view->frame();
    View::animate(
        kSlideDuration, [view, frame] { view->setFrame(frame.offsetBy(0, frame.height())); }, finish);
  } else {
    View::animate(
        kFadeDuration, [view] { view->setAlpha(0); }, finish);
  }
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  PresentationDriver::present(*this, std::move(controller), animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  auto target = presentedViewController();
  if (!target && presentingViewController()) target = strongAs<ViewController>();
  PresentationDriver::dismiss(std::move(target), animated, std::move(completion));
}

}  // namespace ui
