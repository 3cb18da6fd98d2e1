#include "platform/ui/app/StatusBar.h"

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/events/Touch.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {
namespace {

bool shows(const View& view) {
  return !view.isHidden() && view.alpha() > 0.01;
}

// Some of the view lies inside its window and inside every ancestor that clips it.
bool onScreen(const View& view) {
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    bool clips = ancestor->clipsToBounds() || !ancestor->superview();
    if (clips && !view.convertRectTo(view.bounds(), ancestor.get()).intersects(ancestor->bounds()))
      return false;
  }
  return true;
}

// Front to back: the later (upper) subviews before the earlier ones, and a view's subviews before itself.
bool scrollToTopIn(View& view) {
  if (!shows(view)) return false;
  const auto& subviews = view.subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (scrollToTopIn(**it)) return true;
  }
  auto* scroll = dynamic_cast<ScrollView*>(&view);
  return scroll && onScreen(*scroll) && scroll->scrollToTop();
}

// Front to back down to the window's frontmost screen: a screen presented full-screen covers the ones under
// it, which stay in the window but take no tap.
bool scrollToTopInFrontmostScreen(Window& window) {
  if (!shows(window)) return false;
  auto front = window.topFullScreenController();
  const View* frontView = front && front->isViewLoaded() ? front->view().get() : nullptr;
  const auto& subviews = window.subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (scrollToTopIn(**it)) return true;
    if (it->get() == frontView) return false;
  }
  return false;
}

}  // namespace

std::shared_ptr<StatusBar> StatusBar::at(Point screenPoint) {
  static const std::shared_ptr<StatusBar> bar = std::make_shared<StatusBar>();
  const Rect frame{0, 0, Screen::bounds().width(), kHeight};
  if (Application::shared().isStatusBarHidden() || !frame.contains(screenPoint)) return nullptr;
  bar->setFrame(frame);
  return bar;
}

void StatusBar::touchesEnded(const Touches& touches) {
  for (const auto& touch : touches) {
    if (bounds().contains(touch->locationInView(this))) return scrollFrontmostToTop();
  }
}

void StatusBar::scrollFrontmostToTop() {
  auto windows = Application::shared().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->windowLevel() < kWindowLevelStatusBar && scrollToTopInFrontmostScreen(**it)) return;
  }
}

}  // namespace ui
