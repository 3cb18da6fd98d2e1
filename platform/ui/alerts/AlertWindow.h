#pragma once
// The window a window's alerts and action sheets show in, as the phone shows them: at the alert level, above
// the application's windows and the keyboard, whichever screen put them up. It is on the screen while it
// holds something and leaves it when the last thing it holds goes.

#include "platform/ui/app/Window.h"

namespace ui {

class AlertWindow final : public Window {
 public:
  explicit AlertWindow(const Rect& frame);

  void didAddSubview(const std::shared_ptr<View>& view) override;
  void willRemoveSubview(const std::shared_ptr<View>& view) override;
};

}  // namespace ui
