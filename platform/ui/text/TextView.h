#pragma once
// A scrolling text of many lines, editable unless switched off. It shows plain text in its font and colour,
// or attributed text (line spacing, alignment, colours). While editing it takes typed text and line breaks
// at the caret (the end of the text unless a command selected something) after its delegate agreed; each
// change tells the delegate, posts "UITextViewTextDidChangeNotification" and keeps the caret in view. The
// keyboard area, the input and accessory views and the edit menu work as for text fields.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextEntry.h"

namespace ui {

class TextView;

inline const std::string UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*textView*/) {}
  virtual bool textViewShouldChangeTextInRangeReplacementText(TextView& /*textView*/,
                                                              platform::Utf16Range /*range*/,
                                                              const std::string& /*text*/) {
    return true;
  }
  virtual void textViewDidChange(TextView& /*textView*/) {}
};

class TextView : public ScrollView, public TextEntry {
 public:
  explicit TextView(const Rect& frame = {});

  // Drops an attributed text.
  void setText(std::string text);
  const std::optional<AttributedText>& attributedText() const { return attributed_; }
  // The text becomes the attributed text's characters.
  void setAttributedText(std::optional<AttributedText> text);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  // Room between the view's edges and the text.
  const EdgeInsets& textContainerInset() const { return textInset_; }
  void setTextContainerInset(const EdgeInsets& insets);
  KeyboardType keyboardType() const override { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

  void insertText(const std::string& text) override;

  bool canBecomeFirstResponder() const override;
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  void touchesEnded(const Touches& touches) override;
  void layoutSubviews() override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override { return text(); }

 private:
  View& entryView() override { return *this; }
  bool allowsCopying() const override { return true; }
  bool allowsChanges() const override { return editable_; }
  void replace(platform::Utf16Range range, const std::string& replacement) override;
  // Over the caret.
  void showEditMenu() override;
  AttributedText content() const;
  TextOptions options() const;
  void textDidChange();
  // The caret's place in content coordinates.
  Rect caretRect() const;

  std::optional<AttributedText> attributed_;
  Font font_ = Font::systemFont(12);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  bool editable_ = true;
  EdgeInsets textInset_{8, 5, 8, 5};
  KeyboardType keyboardType_ = KeyboardType::Default;
  std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace ui
