#pragma once
// A one-line text entry. A tap makes it the first responder (when its delegate agrees), which brings up the
// keyboard area with its input view or a keyboard of its type, and its accessory view. Typed text replaces
// the selection (the caret stands at the end of the text unless a command selected something) after the
// delegate agreed to the change. In a secure field the first change after editing begins replaces the whole
// text, as on the phone: a password is typed afresh, not onto the hidden one, and a backspace empties it.
// Each change sends the editing-changed events and posts "UITextFieldTextDidChangeNotification". The return
// key asks the delegate, then sends editing-did-end-on-exit, and a field with actions for that event gives
// up the first responder. Setting the text by code tells nobody.
//
// A long press, or a double tap while editing, shows the edit menu with the commands canPerformAction
// allows. A field without an edit menu overrides canPerformAction (hiding the shared menu and answering
// false).

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/text/TextEntry.h"
#include "platform/ui/views/Control.h"

namespace ui {

class TextField;

inline const std::string UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*field*/) {}
  // The characters in `range` (UTF-16 units) are about to become `replacement`.
  virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& /*field*/,
                                                                       platform::Utf16Range /*range*/,
                                                                       const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

class TextField : public Control, public TextEntry {
 public:
  explicit TextField(const Rect& frame = {});

  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  // A placeholder with its own colour (and font); its characters become the placeholder.
  const std::optional<AttributedText>& attributedPlaceholder() const { return attributedPlaceholder_; }
  void setAttributedPlaceholder(std::optional<AttributedText> placeholder);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  KeyboardType keyboardType() const override { return keyboardType_; }
  void setKeyboardType(KeyboardType type);

  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

  // Typing.
  void insertText(const std::string& text) override;

  void showEditMenu() override;

  bool canBecomeFirstResponder() const override;
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override;
  // Where the text and the placeholder are drawn: the bounds less the border's padding.
  Rect textRect() const;

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  View& entryView() override { return *this; }
  // A secure field keeps its text off the pasteboard.
  bool allowsCopying() const override { return !secure_; }
  bool allowsChanges() const override { return true; }
  void replace(platform::Utf16Range range, const std::string& replacement) override;
  void returnKey();

  std::string placeholder_;
  std::optional<AttributedText> attributedPlaceholder_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  bool secure_ = false;
  // A secure field's next change replaces all of its text: set when editing begins, cleared by that change.
  bool replacesWholeText_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace ui
