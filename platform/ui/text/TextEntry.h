#pragma once
// What text fields and text views share: the text with its selection (in UTF-16 units), whether editing is
// under way, the input and accessory views the keyboard area shows for the entry, the backspace, and the
// edit menu's commands. Each entry says which commands it allows (allowsCopying, allowsChanges), how a
// change is agreed and announced (replace) and where its menu shows (showEditMenu).
//
// Editing ends in one of two ways, which a delegate told that it ended can read (editingEnd): the person
// left the entry (for another entry, a tap elsewhere, the return key, or code that ended it), or it was
// interrupted where it stands: an alert took the keys (and gives them back as it goes) or it was disabled.

#include <memory>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/ui/core/Responder.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/text/EditMenu.h"

namespace ui {

class GestureRecognizer;
class View;

class TextEntry : public KeyInput, public KeyboardClient, public EditActionTarget {
 public:
  enum class EditingEnd { Left, Interrupted };

  const std::string& text() const { return text_; }
  bool isEditing() const { return editing_; }
  // How the last editing ended.
  EditingEnd editingEnd() const { return editingEnd_; }
  // Ends the editing as an interruption.
  void interruptEditing();
  platform::Utf16Range selectedRange() const { return selection_; }
  void setSelectedRange(platform::Utf16Range range);

  // Shown in the keyboard area instead of the keyboard, and above it.
  std::shared_ptr<View> inputView() const override { return inputView_; }
  void setInputView(std::shared_ptr<View> view);
  std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view);

  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }

  bool canPerformAction(EditAction action, Object* sender) override;
  void performEditAction(EditAction action) override;

 protected:
  // The view this entry is.
  virtual View& entryView() = 0;
  // Whether the selection may go to the pasteboard, and whether the menu's commands may change the text.
  virtual bool allowsCopying() const = 0;
  virtual bool allowsChanges() const = 0;
  // Replaces the range (limited to the text) when the delegate agrees, and tells whoever listens.
  virtual void replace(platform::Utf16Range range, const std::string& replacement) = 0;
  virtual void showEditMenu() = 0;

  // A long press makes the entry the first responder (when it may) and shows the edit menu.
  std::shared_ptr<GestureRecognizer> makeEditMenuLongPress();
  // Text set by code; the caret goes to its end.
  void resetText(std::string text);
  // Puts in an agreed replacement: the caret after it, the edit menu hidden.
  void applyReplacement(platform::Utf16Range range, const std::string& replacement);
  // Editing starts with the caret at the end of the text, and stops with the edit menu hidden.
  void startEditing();
  void stopEditing();
  // A tap while editing: the edit menu goes and the caret moves to the end of the text.
  void collapseSelectionToEnd();

 private:
  std::string text_;
  platform::Utf16Range selection_;
  bool editing_ = false;
  EditingEnd editingEnd_ = EditingEnd::Left;
  bool interrupting_ = false;
  std::shared_ptr<View> inputView_, inputAccessoryView_;
};

}  // namespace ui
