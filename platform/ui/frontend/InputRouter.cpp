#include "platform/ui/frontend/InputRouter.h"

#include <cmath>

#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/events/WheelDelivery.h"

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
  return WheelDelivery::scrolled(location, delta);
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
