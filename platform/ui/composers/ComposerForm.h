#pragma once
// The screen the composer stand-ins show, as the phone's own composers look: under the status bar a bar with
// the cancel button, the title and the send button, then the composer's fields (recipients, subject,
// attachments) and its body. A field or body with an edit handler takes typing, on the keyboard of its type,
// and hands each change to the handler; the others only show their value. The other outcomes (saved, failed)
// are for tests, through the composer itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/TextInputTypes.h"
#include "platform/ui/views/View.h"

namespace ui {

using ComposerEdit = std::function<void(const std::string& text)>;

struct ComposerField {
  std::string caption;  // also the identifier of the field's entry
  std::string value;
  ComposerEdit edited;  // none: the value is only shown
  KeyboardType keyboard = KeyboardType::Default;
};

struct ComposerFormContent {
  std::string title;
  std::vector<ComposerField> fields;
  std::string body;
  ComposerEdit bodyEdited;  // none: the body is only shown
  std::function<void()> cancel;
  std::function<void()> send;
};

std::shared_ptr<View> makeComposerForm(const ComposerFormContent& content);

// Items as a composer's field lists them: "a, b".
std::string joinedItems(const std::vector<std::string>& items);
// The items a person typed into such a field, separated by commas or semicolons, without blanks around them.
std::vector<std::string> typedItems(const std::string& text);

}  // namespace ui
