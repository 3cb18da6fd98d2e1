#include "platform/ui/alerts/AlertWindow.h"

#include <utility>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/text/TextEntry.h"

namespace ui {
namespace {

// A screen that is being popped, dismissed or covered by a push is still in the window while it slides
// away; a field on it must not take the keys for that while.
bool isOnLeavingScreen(std::shared_ptr<View> view) {
  for (auto current = std::move(view); current; current = current->superview()) {
    auto controller = current->viewController();
    if (controller && controller->appearanceState() == AppearanceState::Disappearing) return true;
  }
  return false;
}

}  // namespace

AlertWindow::AlertWindow(const Rect& frame, std::weak_ptr<Window> covered)
    : Window(frame), covered_(std::move(covered)) {
  setWindowLevel(kWindowLevelAlert);
}

void AlertWindow::didAddSubview(const std::shared_ptr<View>&) {
  setHidden(false);
}

void AlertWindow::willRemoveSubview(const std::shared_ptr<View>&) {
  if (subviews().size() == 1) setHidden(true);
}

void AlertWindow::hiddenDidChange() {
  Window::hiddenDidChange();
  if (isHidden()) {
    giveKeysBack();
  } else {
    takeKeys();
  }
}

void AlertWindow::takeKeys() {
  auto covered = covered_.lock();
  auto edited = covered ? covered->firstResponder() : nullptr;
  auto* entry = dynamic_cast<TextEntry*>(edited.get());
  if (!entry) return;
  editedBehind_ = edited;
  entry->interruptEditing();
}

void AlertWindow::giveKeysBack() {
  auto covered = covered_.lock();
  auto edited = std::exchange(editedBehind_, {}).lock();
  // Not when the entry left the window meanwhile, its screen is leaving, a screen presented since covers it,
  // or something else is edited there now.
  if (!covered || !edited || edited->window() != covered || covered->firstResponder()) return;
  if (isOnLeavingScreen(edited)) return;
  const auto& presented = covered->presentedControllers();
  if (!presented.empty() && !edited->isDescendantOf(presented.back()->view().get())) return;
  auto* entry = dynamic_cast<TextEntry*>(edited.get());
  platform::Utf16Range caret = entry->selectedRange();
  if (edited->becomeFirstResponder()) entry->setSelectedRange(caret);
}

}  // namespace ui
