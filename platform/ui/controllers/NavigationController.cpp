#include "platform/ui/controllers/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/views/View.h"

namespace ui {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) stack_.push_back(root);
}

void NavigationController::loadView() {
  auto container = std::make_shared<View>(Screen::bounds());
  container->setBackgroundColor(Color::whiteColor());
  setView(container);
  auto bar = navigationBar();
  bar->setFrame({0, NavigationBar::kStatusBarHeight, container->bounds().width(), NavigationBar::kHeight});
  bar->setAutoresizingMask(Autoresizing::FlexibleWidth);
  bar->setHidden(barHidden_);
  container->addSubview(bar);
  auto self = strongAs<NavigationController>();
  for (auto& controller : stack_) {
    if (controller->parentViewController().get() != this) addChildViewController(controller);
  }
  if (auto top = topViewController()) {
    auto topView = top->view();
    topView->setFrame(contentFrame());
    topView->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    container->insertSubview(topView, 0);
    for (auto& controller : stack_) controller->didMoveToParentViewController(self);
  }
  updateBar();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
  if (!bar_) {
    bar_ = std::make_shared<NavigationBar>();
    std::weak_ptr<NavigationController> weakSelf = weakAs<NavigationController>();
    bar_->setBackAction([weakSelf] {
      if (auto self = weakSelf.lock()) self->popViewController(true);
    });
  }
  return bar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  barHidden_ = hidden;
  if (bar_) bar_->setHidden(hidden);
}

Rect NavigationController::contentFrame() const {
  return isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::bounds();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
  if (auto top = topViewController()) return {top};
  return {};
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  auto shown = top;
  while (auto presented = shown->presentedViewController()) shown = presented;
  return shown;
}

void NavigationController::updateBar() {
  if (!bar_) return;
  std::vector<std::shared_ptr<NavigationItem>> items;
  for (auto& controller : stack_) items.push_back(controller->navigationItem());
  bar_->setItems(std::move(items));
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
    platform::logError("ui: cannot push a screen that is already in the navigation stack");
    return;
  }
  finishRunningTransition();
  auto previous = topViewController();
  addChildViewController(controller);
  stack_.push_back(controller);
  transition(previous, controller, {}, true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  if (stack_.size() < 2) return nullptr;
  auto popped = popToViewController(stack_[stack_.size() - 2].get(), animated);
  return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* target, bool animated) {
  auto found = std::find_if(stack_.begin(), stack_.end(), [&](auto& c) { return c.get() == target; });
  if (found == stack_.end() || found + 1 == stack_.end()) return {};
  finishRunningTransition();
  auto previous = topViewController();
  std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
  stack_.erase(found + 1, stack_.end());
  for (auto& controller : popped) controller->willMoveToParentViewController(nullptr);
  transition(previous, topViewController(), popped, false, animated);
  return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  finishRunningTransition();
  auto previous = topViewController();
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (auto& controller : stack_) {
    if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
      controller->willMoveToParentViewController(nullptr);
      leaving.push_back(controller);
    }
  }
  for (auto& controller : controllers) {
    if (controller->parentViewController().get() != this) addChildViewController(controller);
  }
  stack_ = std::move(controllers);
  auto next = topViewController();
  if (next == previous) {
    for (auto& controller : leaving) controller->removeFromParentViewController();
    updateBar();
    return;
  }
  transition(previous, next, std::move(leaving), true, animated);
}

void NavigationController::finishRunningTransition() {
  if (auto finish = std::move(finishTransition_)) {
    finishTransition_ = nullptr;
    finish();
  }
}

void NavigationController::transition(const std::shared_ptr<ViewController>& previous,
                                      const std::shared_ptr<ViewController>& next,
                                      std::vector<std::shared_ptr<ViewController>> leaving, bool forward,
                                      bool animated) {
  auto self = strongAs<NavigationController>();
  if (!isViewLoaded()) {
    for (auto& controller : leaving) controller->removeFromParentViewController();
    if (next && forward) next->didMoveToParentViewController(self);
    return;
  }
  if (previous && previous != next && previous->isViewLoaded()) previous->view()->endEditing(true);
  bool onScreen =
      appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
  animated = animated && onScreen && previous && next;
  if (auto delegate = delegate_.lock(); delegate && next)
    delegate->willShowViewController(*this, *next, animated);

  Rect frame = contentFrame();
  auto nextView = next ? next->view() : nullptr;
  if (onScreen) {
    if (previous) previous->beginAppearanceTransition(false, animated);
    if (next) next->beginAppearanceTransition(true, animated);
  }
  if (nextView) {
    nextView->setFrame(frame);
    nextView->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    auto container = view();
    if (forward || !previous) {
      container->insertSubviewBelow(nextView, bar_.get());
    } else {
      container->insertSubview(nextView, 0);
    }
  }
  updateBar();

  auto previousView = previous && previous->isViewLoaded() ? previous->view() : nullptr;
  std::weak_ptr<NavigationController> weakSelf = self;
  auto done = std::make_shared<bool>(false);
  auto finish = [weakSelf, previous, next, previousView, nextView, leaving, forward, onScreen, animated,
                 frame, done] {
    if (*done) return;
    *done = true;
    auto self = weakSelf.lock();
    if (previousView && previous != next) {
      previousView->removeFromSuperview();
      View::performWithoutAnimation([&] { previousView->setFrame(frame); });
    }
    if (nextView) View::performWithoutAnimation([&] { nextView->setFrame(frame); });
    if (onScreen) {
      if (previous) previous->endAppearanceTransition();
      if (next) next->endAppearanceTransition();
    }
    for (auto& controller : leaving) controller->removeFromParentViewController();
    if (next && forward && self) next->didMoveToParentViewController(self);
    if (!self) return;
    self->finishTransition_ = nullptr;
    if (auto delegate = self->delegate_.lock(); delegate && next)
      delegate->didShowViewController(*self, *next, animated);
  };
  if (!animated) return finish();

  finishTransition_ = finish;
  double width = frame.width();
  View::performWithoutAnimation(
      [&] { nextView->setFrame(frame.offsetBy(forward ? width : -width * 0.3, 0)); });
  View::animate(
      kSlideDuration,
      [&] {
        nextView->setFrame(frame);
        if (previousView) previousView->setFrame(frame.offsetBy(forward ? -width * 0.3 : width, 0));
      },
      [finish](bool) { finish(); });
}

}  // namespace ui
