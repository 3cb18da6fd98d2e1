#pragma once
// The screen the composer stand-ins show, as the phone's own composers look: under the status bar a bar with
// the cancel button, the title and the send button, then the composer's fields (recipients, subject,
// attachments) and its body. The other outcomes (saved, failed) are for tests, through the composer itself.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

struct ComposerFormContent {
  std::string title;
  std::vector<std::pair<std::string, std::string>> fields;  // caption, value
  std::string body;
  std::function<void()> cancel;
  std::function<void()> send;
};

std::shared_ptr<View> makeComposerForm(const ComposerFormContent& content);

// Items as a composer's field lists them: "a, b".
std::string joinedItems(const std::vector<std::string>& items);

}  // namespace ui
