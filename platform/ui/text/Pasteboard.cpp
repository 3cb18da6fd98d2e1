#include "platform/ui/text/Pasteboard.h"

#include "platform/foundation/ProcessReset.h"

namespace ui {

Pasteboard& Pasteboard::generalPasteboard() {
  static Pasteboard pasteboard;
  return pasteboard;
}

Pasteboard::Pasteboard() {
  platform::registerProcessReset([this] { string_.reset(); });
}

}  // namespace ui
