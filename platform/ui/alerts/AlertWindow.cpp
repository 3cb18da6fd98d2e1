#include "platform/ui/alerts/AlertWindow.h"

namespace ui {

AlertWindow::AlertWindow(const Rect& frame) : Window(frame) {
  setWindowLevel(kWindowLevelAlert);
}

void AlertWindow::didAddSubview(const std::shared_ptr<View>&) {
  setHidden(false);
}

void AlertWindow::willRemoveSubview(const std::shared_ptr<View>&) {
  if (subviews().size() == 1) setHidden(true);
}

}  // namespace ui
