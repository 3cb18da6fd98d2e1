#pragma once
// A stack of screens with a navigation bar. Pushing slides the new screen in from the right over 0.35 s
// (when animated); popping slides it back out. Each screen's view fills the controller's view, under the
// bar. Appearance hooks run in the phone's order: the old top's viewWillDisappear, the new top's
// viewWillAppear, then (after the slide) the old top's viewDidDisappear and the new top's viewDidAppear.
// A push or pop that starts while a slide runs finishes that slide first. The screen that leaves ends its
// editing as the slide begins (the keyboard goes down).

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/geometry/Geometry.h"

namespace ui {

class NavigationBar;
class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
  virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  static constexpr double kSlideDuration = 0.35;

  // Without a root the stack starts empty.
  explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // The popped screen, or nullptr when only the root is left.
  std::shared_ptr<ViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  // Screens above `controller`, popped; empty when it is not in the stack.
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                   bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
  }
  // The top screen, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  std::shared_ptr<NavigationBar> navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);

  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void loadView() override;

 protected:
  std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

 private:
  // Moves from the current top to `next` (the new stack's top); `leaving` are the screens taken off.
  void transition(const std::shared_ptr<ViewController>& previous,
                  const std::shared_ptr<ViewController>& next,
                  std::vector<std::shared_ptr<ViewController>> leaving, bool forward, bool animated);
  void finishRunningTransition();
  void updateBar();
  Rect contentFrame() const;

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::function<void()> finishTransition_;
};

}  // namespace ui
