#include "platform/ui/events/TouchDelivery.h"

#include <cmath>
#include <map>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/events/Touch.h"
#include "platform/ui/views/Control.h"

namespace ui {

// Taps that follow each other within this time and distance count up (double taps).
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20;

Touch::Touch(std::shared_ptr<Window> window, std::shared_ptr<View> view, Point location, double timestamp,
             int tapCount)
    : window_(window),
      view_(view),
      location_(location),
      previous_(location),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

namespace {

struct LastTap {
  double time = -1e9;
  Point location;
  int count = 0;
};

struct DeliveryState {
  std::map<int, std::shared_ptr<Touch>> touches;
  LastTap lastTap;
};

DeliveryState& state() {
  static platform::ProcessValue<DeliveryState> shared;
  return shared.get();
}

double now() {
  return platform::RunLoop::main().now();
}

// An enabled control between the touched view and the view carrying the recognizer keeps taps for itself.
// The carrier is the view the recognizer was found on: one added in its view's constructor knows no view.
bool controlClaims(const View& touched, const View& carrier, const GestureRecognizer& recognizer) {
  if (!recognizer.yieldsToControls()) return false;
  for (const View* v = &touched; v && v != &carrier; v = v->superview().get()) {
    auto control = dynamic_cast<const Control*>(v);
    if (control && control->isEnabled()) return true;
  }
  return false;
}

std::vector<std::shared_ptr<GestureRecognizer>> live(
    const std::vector<std::weak_ptr<GestureRecognizer>>& weak) {
  std::vector<std::shared_ptr<GestureRecognizer>> strong;
  for (const auto& w : weak) {
    if (auto r = w.lock()) strong.push_back(r);
  }
  return strong;
}

Point windowPoint(const Touch& touch, Point screen) {
  auto window = touch.window();
  return window ? Point{screen.x - window->frame().minX(), screen.y - window->frame().minY()} : screen;
}

std::shared_ptr<Touch> touchFor(int finger) {
  auto found = state().touches.find(finger);
  return found == state().touches.end() ? nullptr : found->second;
}

}  // namespace

TouchTarget TouchDelivery::targetAt(Point location) {
  auto windows = Application::shared().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const auto& window = *it;
    if (window->windowLevel() < kWindowLevelStatusBar) {
      if (auto bar = StatusBar::at(location)) return {nullptr, bar, location};
    }
    Point inWindow{location.x - window->frame().minX(), location.y - window->frame().minY()};
    if (auto view = window->hitTest(inWindow)) return {window, view, inWindow};
  }
  return {};
}

void TouchDelivery::began(Point location, int finger) {
  if (touchFor(finger)) cancelled(finger);
  auto [window, view, inWindow] = targetAt(location);
  if (!view) return;

  LastTap& last = state().lastTap;
  double time = now();
  bool follows = time - last.time <= kMultiTapInterval &&
                 std::hypot(location.x - last.location.x, location.y - last.location.y) <= kMultiTapDistance;
  int tapCount = follows ? last.count + 1 : 1;
  auto touch = std::make_shared<Touch>(window, view, inWindow, time, tapCount);
  for (View* v = view.get(); v; v = v->superview().get()) {
    for (const auto& recognizer : v->gestureRecognizers()) {
      if (recognizer->isEnabled() && recognizer->state() == GestureRecognizer::State::Possible &&
          !controlClaims(*view, *v, *recognizer) && recognizer->shouldReceive(*touch)) {
        touch->recognizers_.push_back(recognizer);
      }
    }
  }
  state().touches[finger] = touch;
  Touches touches{touch};
  for (auto& recognizer : live(touch->recognizers_)) recognizer->touchesBegan(touches);
  if (!touch->viewCancelled_) view->touchesBegan(touches);
}

void TouchDelivery::moved(Point location, int finger) {
  auto touch = touchFor(finger);
  if (!touch) return;
  Point inWindow = windowPoint(*touch, location);
  touch->previous_ = touch->location_;
  touch->location_ = inWindow;
  touch->timestamp_ = now();
  touch->phase_ = TouchPhase::Moved;
  Touches touches{touch};
  for (auto& recognizer : live(touch->recognizers_)) recognizer->touchesMoved(touches);
  if (auto view = touch->view(); view && !touch->viewCancelled_) view->touchesMoved(touches);
}

void TouchDelivery::ended(Point location, int finger) {
  auto touch = touchFor(finger);
  if (!touch) return;
  if (touch->location_ != windowPoint(*touch, location)) moved(location, finger);
  touch->timestamp_ = now();
  touch->phase_ = TouchPhase::Ended;
  Touches touches{touch};
  auto recognizers = live(touch->recognizers_);
  for (auto& recognizer : recognizers) recognizer->touchesEnded(touches);
  if (auto view = touch->view(); view && !touch->viewCancelled_) view->touchesEnded(touches);
  state().touches.erase(finger);
  state().lastTap = LastTap{touch->timestamp_, Point{location.x, location.y}, touch->tapCount_};
  for (auto& recognizer : recognizers) recognizer->reset();
}

void TouchDelivery::cancelled(int finger) {
  auto touch = touchFor(finger);
  if (!touch) return;
  touch->phase_ = TouchPhase::Cancelled;
  Touches touches{touch};
  auto recognizers = live(touch->recognizers_);
  for (auto& recognizer : recognizers) recognizer->touchesCancelled(touches);
  if (auto view = touch->view(); view && !touch->viewCancelled_) view->touchesCancelled(touches);
  state().touches.erase(finger);
  for (auto& recognizer : recognizers) recognizer->reset();
}

void TouchDelivery::recognizerDidRecognize(GestureRecognizer& recognized) {
  auto touches = state().touches;
  for (auto& [finger, touch] : touches) {
    auto recognizers = live(touch->recognizers_);
    bool involved =
        std::any_of(recognizers.begin(), recognizers.end(), [&](auto& r) { return r.get() == &recognized; });
    if (!involved) continue;
    for (auto& other : recognizers) {
      if (other.get() != &recognized) other->fail();
    }
    if (recognized.cancelsTouchesInView() && !touch->viewCancelled_) {
      touch->viewCancelled_ = true;
      if (auto view = touch->view()) view->touchesCancelled({touch});
    }
  }
}

}  // namespace ui
