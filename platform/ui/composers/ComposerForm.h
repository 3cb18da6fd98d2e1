#pragma once
// The screen the mail and message composer stand-ins show: a bar with the cancel button, the title and the
// outcome buttons, then the composer's fields (recipients, subject, attachments) and its body. The user's
// choice of outcome goes to the composer.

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
  // Bar buttons, left to right: a title and what it does.
  std::vector<std::pair<std::string, std::function<void()>>> buttons;
};

std::shared_ptr<View> makeComposerForm(const ComposerFormContent& content);

}  // namespace ui
