/*
 * Keeps one progress overlay for the process, and each shareInstanceWithView call replaces the
 * kept overlay. maskScreenForScaleActionE2P adds a fresh overlay to the view, shows it at zero
 * with a title, and starts a repeating main-run-loop timer that raises its progress until it
 * hides. deleteShareInstance swaps in a viewless overlay rather than emptying the slot.
 */
#include "app/views/HUD_MASK.h"

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"

namespace {

std::shared_ptr<ui::ProgressOverlay>& kept() {
  static platform::ProcessValue<std::shared_ptr<ui::ProgressOverlay>> overlay;
  return overlay.get();
}

}  // namespace

std::shared_ptr<ui::ProgressOverlay> HUD_MASK::shareInstanceWithView(const std::shared_ptr<ui::View>& view) {
  kept() = std::make_shared<ui::ProgressOverlay>(view);
  return kept();
}

void HUD_MASK::maskScreenForScaleActionE2P(const std::shared_ptr<ui::View>& view, const std::string& title) {
  auto overlay = shareInstanceWithView(view);
  if (view) view->addSubview(overlay);
  overlay->setMode(ui::ProgressOverlayMode::Determinate);
  overlay->setLabelText(title);
  overlay->setProgress(0);
  overlay->setRemovesFromSuperviewOnHide(true);
  overlay->show(true);
  myProgressTask(overlay);
}

void HUD_MASK::myProgressTask(const std::shared_ptr<ui::ProgressOverlay>& overlay) {
  // Steps on the run loop's clock rather than a sleeping worker, so the clock of tests drives it too.
  std::weak_ptr<ui::ProgressOverlay> weak = overlay;
  platform::RunLoop::main().scheduleTimer(
      kStepSeconds, true,
      [weak](platform::Timer& timer) {
        // The timer holds only a weak pointer; once nothing else keeps the overlay, the timer
        // stops itself.
        auto shown = weak.lock();
        if (!shown) {
          timer.invalidate();
          return;
        }
        // Clamped at 1.0, so the >= test ends the timer even if the summed steps would overshoot.
        shown->setProgress(std::min(1.0, shown->progress() + kStep));
        if (shown->progress() >= 1.0) {
          timer.invalidate();
          shown->hide(true);
        }
      },
      overlay);
}

void HUD_MASK::deleteShareInstance() {
  shareInstanceWithView(nullptr);
}
