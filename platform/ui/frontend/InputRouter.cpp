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
  TouchTarget target = TouchDelivery::targetAt(location);
  for (auto view = target.view; view; view = view->superview()) {
    if (auto picker = std::dynamic_pointer_cast<PickerView>(view)) {
      auto component = picker->componentAtPoint(picker->convertPointFrom(target.inWindow, nullptr));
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
