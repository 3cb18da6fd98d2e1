#pragma once
// What the desktop window's mouse and keyboard do on the phone's screen: the left button pressed, moved and
// released is a finger; the wheel scrolls the scroll view under the pointer (the innermost one that can
// still move that way) or turns the picker wheel under it a row at a time; typed text and the backspace
// and return keys go to the key window's text input responder (an alert's entry field first). Points are in
// screen points.

#include <string>

#include "platform/ui/geometry/Geometry.h"

namespace ui {

class InputRouter {
 public:
  void pointerPressed(Point location);
  void pointerMoved(Point location);
  void pointerReleased(Point location);
  bool isPointerPressed() const { return pressed_; }
  // `delta` moves the content by that much (positive y shows what lies further down); false when nothing
  // under the pointer could move.
  bool wheel(Point location, Point delta);

  enum class Key { Backspace, Return };
  // False when the key window's text input responder takes no text.
  bool text(const std::string& text);
  bool key(Key key);

 private:
  bool pressed_ = false;
};

}  // namespace ui
