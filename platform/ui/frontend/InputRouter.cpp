#include "platform/ui/frontend/InputRouter.h"

#include <cmath>

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {
namespace {

std::shared_ptr<KeyInput> firstResponderInput() {
  auto window = Application::shared().keyWindow();
  return window ? std::dynamic_pointer_cast<KeyInput>(window->textInputResponder()) : nullptr;
}

// The view under the point in the frontmost window that has one there, and the point in that window.
std::pair<std::shared_ptr<View>, Point> viewAt(Point location) {
  auto windows = Application::shared().windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Point inWindow{location.x - (*it)->frame().minX(), location.y - (*it)->frame().minY()};
    if (auto hit = (*it)->hitTest(inWindow)) return {hit, inWindow};
  }
  return {nullptr, {}};
}

}  // namespace

void InputRouter::pointerPressed(Point location) {
  pressed_ = true;
  TouchDelivery::began(location);
}

void InputRouter::pointerMoved(Point location) {
  if (pressed_) TouchDelivery::moved(location);
}

void InputRouter::pointerReleased(Point location) {
  if (!pressed_) return;
  pressed_ = false;
  TouchDelivery::ended(location);
}

bool InputRouter::wheel(Point location, Point delta) {
  Display::layoutNow();
  auto [hit, inWindow] = viewAt(location);
  for (auto view = hit; view; view = view->superview()) {
    if (auto picker = std::dynamic_pointer_cast<PickerView>(view)) {
      auto component = picker->componentAtPoint(picker->convertPointFrom(inWindow, nullptr));
      if (!component || delta.y == 0) continue;
      picker->turnComponentByRows(*component, delta.y > 0 ? 1 : -1);
      return true;
    }
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view); scroll && scroll->scrollBy(delta))
      return true;
  }
  return false;
}

bool InputRouter::text(const std::string& text) {
  auto input = firstResponderInput();
  if (!input) return false;
  input->insertText(text);
  return true;
}

bool InputRouter::key(Key key) {
  auto input = firstResponderInput();
  if (!input) return false;
  if (key == Key::Backspace) {
    input->deleteBackward();
  } else {
    input->insertText("\n");
  }
  return true;
}

}  // namespace ui
