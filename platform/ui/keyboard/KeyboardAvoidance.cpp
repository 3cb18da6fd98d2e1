#include "platform/ui/keyboard/KeyboardAvoidance.h"

#include <algorithm>
#include <utility>

#include "platform/ui/app/Application.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {
namespace {

Rect onScreen(const View& view, const Rect& rect) {
  Rect inWindow = view.convertRectTo(rect, nullptr);
  auto window = view.window();
  return window ? inWindow.offsetBy(window->frame().minX(), window->frame().minY()) : inWindow;
}

// Where the view stands on the screen, whatever part of its content it shows.
Rect frameOnScreen(const View& view) {
  auto superview = view.superview();
  return superview ? onScreen(*superview, view.frame()) : view.frame();
}

// The nearest scroll view around the entry; a text view's own scrolling does not count.
std::shared_ptr<ScrollView> enclosingScrollView(const View& entry) {
  for (auto view = entry.superview(); view; view = view->superview()) {
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) return scroll;
  }
  return nullptr;
}

// The view of the screen the entry is on.
std::shared_ptr<View> enclosingScreenView(const View& entry) {
  for (auto view = entry.superview(); view; view = view->superview()) {
    if (view->viewController()) return view;
  }
  return nullptr;
}

// The lowest edge on the screen of the bars over the entry: the navigation bars that show above the
// screens it lies in, else the status bar while it shows.
double barsBottom(const View& entry) {
  double bottom = Application::shared().isStatusBarHidden() ? 0 : StatusBar::kHeight;
  for (auto view = entry.superview(); view; view = view->superview()) {
    auto navigation = std::dynamic_pointer_cast<NavigationController>(view->viewController());
    if (!navigation || navigation->isNavigationBarHidden()) continue;
    auto bar = navigation->navigationBar();
    if (bar && !bar->isHidden() && bar->window()) bottom = std::max(bottom, frameOnScreen(*bar).maxY());
  }
  return bottom;
}

// The vertical origin of the container's bounds nearest to `origin` at which the entry shows whole between
// the bars and the keyboard; the one that shows its top when it is taller than that space.
double originShowing(const View& container, const View& entry, const Rect& keyboard, double origin) {
  Rect frame = frameOnScreen(container);
  double top = std::max(barsBottom(entry), frame.minY());
  double bottom = std::min(keyboard.minY(), frame.maxY());
  Rect inContainer = entry.convertRectTo(entry.bounds(), &container);
  double lowest = inContainer.maxY() + frame.minY() - bottom;
  double highest = inContainer.minY() + frame.minY() - top;
  if (lowest > highest) return highest;
  return std::clamp(origin, lowest, highest);
}

// Shows the screen's content from `y` down, moving with the keyboard.
void liftTo(const std::shared_ptr<View>& screen, double y) {
  Rect bounds = screen->bounds();
  if (bounds.minY() == y) return;
  View::animate(KeyboardHost::kAnimationDuration, [screen, bounds, y] {
    screen->setBounds({bounds.minX(), y, bounds.width(), bounds.height()});
  });
}

}  // namespace

void KeyboardAvoidance::keepInSight(View& entry, const Rect& keyboard) {
  auto window = entry.window();
  if (!window) return release();
  // The screen behind an alert stays as its own entry left it, for when the alert goes.
  if (window->windowLevel() >= kWindowLevelAlert) return;
  window->layoutIfNeeded();
  if (auto scroll = enclosingScrollView(entry)) {
    releaseLift();
    if (scrolled_.lock() != scroll) {
      releaseScrollView();
      scrolled_ = scroll;
    }
    double covered = std::max(0.0, frameOnScreen(*scroll).maxY() - keyboard.minY());
    EdgeInsets inset = scroll->contentInset();
    inset.bottom += covered - addedInset_;
    addedInset_ = covered;
    scroll->setContentInset(inset);
    Point target = scroll->targetContentOffset();
    double y = std::clamp(originShowing(*scroll, entry, keyboard, target.y), scroll->minimumContentOffset().y,
                          scroll->maximumContentOffset().y);
    if (y != target.y) scroll->setContentOffset({target.x, y}, true);
  } else if (auto screen = enclosingScreenView(entry)) {
    releaseScrollView();
    if (lifted_.lock() != screen) {
      releaseLift();
      lifted_ = screen;
      liftedFrom_ = screen->bounds().minY();
    }
    // As little lift as the entry needs from the screen's own place, whatever the last entry needed.
    liftTo(screen, std::max(liftedFrom_, originShowing(*screen, entry, keyboard, liftedFrom_)));
  } else {
    release();
  }
}

void KeyboardAvoidance::release() {
  releaseScrollView();
  releaseLift();
}

void KeyboardAvoidance::releaseScrollView() {
  auto scroll = scrolled_.lock();
  scrolled_.reset();
  double added = std::exchange(addedInset_, 0);
  if (!scroll) return;
  EdgeInsets inset = scroll->contentInset();
  inset.bottom -= added;
  scroll->setContentInset(inset);
  // Content scrolled past its end while the keyboard made room comes back to the end.
  Point target = scroll->targetContentOffset();
  double end = scroll->maximumContentOffset().y;
  if (target.y > end) scroll->setContentOffset({target.x, end}, true);
}

void KeyboardAvoidance::releaseLift() {
  auto screen = lifted_.lock();
  lifted_.reset();
  if (screen) liftTo(screen, liftedFrom_);
}

}  // namespace ui
