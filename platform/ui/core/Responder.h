#pragma once
// Objects that take part in touch handling: views and view controllers. A responder that does not handle a
// touch passes it to its next responder (a view's controller, else its superview).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/Object.h"

namespace ui {

class Touch;
using Touches = std::vector<std::shared_ptr<Touch>>;

class Responder : public Object {
 public:
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }
  virtual bool canBecomeFirstResponder() const { return false; }

  virtual void touchesBegan(const Touches& touches);
  virtual void touchesMoved(const Touches& touches);
  virtual void touchesEnded(const Touches& touches);
  virtual void touchesCancelled(const Touches& touches);
};

// A responder that takes typed text while it is the first responder (text fields, text views).
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
};

}  // namespace ui
