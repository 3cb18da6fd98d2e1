#include "platform/ui/text/Pasteboard.h"

#include "platform/foundation/ProcessValue.h"

namespace ui {

Pasteboard& Pasteboard::generalPasteboard() {
  static platform::ProcessValue<Pasteboard> pasteboard;
  return pasteboard.get();
}

}  // namespace ui
