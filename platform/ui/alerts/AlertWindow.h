#pragma once
// The window a window's alerts and action sheets show in, as the phone shows them: at the alert level, above
// the application's windows and the keyboard, whichever screen put them up. It is on the screen while it
// holds something and leaves it when the last thing it holds goes.
//
// While it shows it has the keys: the text entry being edited in the window it covers stops editing as it
// comes (interrupted: the person did not leave it), and begins editing again, where its caret was, as it
// goes (a secure field's first key then replaces its text, as at any beginning), unless its screen is
// leaving by then (a button's push or pop slides it away) or something covers it.

#include <memory>

#include "platform/ui/app/Window.h"

namespace ui {

class AlertWindow final : public Window {
 public:
  AlertWindow(const Rect& frame, std::weak_ptr<Window> covered);

  void didAddSubview(const std::shared_ptr<View>& view) override;
  void willRemoveSubview(const std::shared_ptr<View>& view) override;

 protected:
  void hiddenDidChange() override;

 private:
  void takeKeys();
  void giveKeysBack();

  std::weak_ptr<Window> covered_;
  std::weak_ptr<View> editedBehind_;
};

}  // namespace ui
