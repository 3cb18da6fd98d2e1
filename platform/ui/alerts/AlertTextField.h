#pragma once
// The one-line entry of an alert (plain or secure). It takes typed text while it is the first responder;
// a tap makes it so. Secure entry shows dots.

#include <string>

#include "platform/ui/views/View.h"

namespace ui {

class AlertTextField : public View, public KeyInput {
 public:
  explicit AlertTextField(const Rect& frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);

  bool canBecomeFirstResponder() const override { return true; }
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }

  void touchesEnded(const Touches& touches) override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override;

 private:
  std::string text_;
  std::string placeholder_;
  bool secure_ = false;
};

}  // namespace ui
