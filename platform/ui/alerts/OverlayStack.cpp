/*
 * Keeps a process-wide stack of panels, each paired with its own dimming view in the key window's
 * alert window. Show hides the current top and then adds the new pair with an entrance animation.
 * Hide takes the pair out of the stack at once and shows the entry below it again when the top
 * went. The views come off the window only after the exit animation, which is when the caller's
 * completion runs. Panels are matched by identity, so isShowing and hide need the same object that
 * was shown.
 */
#include "platform/ui/alerts/OverlayStack.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/PromptLayout.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

namespace ui {
namespace {

constexpr double kFadeDuration = 0.2;
// Centred panels fade in over 0.2 seconds and bottom panels slide in over 0.3; every exit uses the
// fade duration.
constexpr double kSlideDuration = 0.3;

struct Entry {
  std::shared_ptr<View> panel;
  std::shared_ptr<View> dimming;
  OverlayPlacement placement;
};

struct Stack {
  std::vector<Entry> entries;
};

Stack& stack() {
  static platform::ProcessValue<Stack> shared;
  return shared.get();
}

// The pair is hidden, not removed, so it keeps its place and frame until it is on top again.
void setShown(const Entry& entry, bool shown) {
  entry.panel->setHidden(!shown);
  entry.dimming->setHidden(!shown);
}

}  // namespace

bool OverlayStack::show(const std::shared_ptr<View>& panel, OverlayPlacement placement) {
  auto keyWindow = Application::shared().keyWindow();
  if (!keyWindow) {
    platform::logError("ui: no key window to show an alert on");
    return false;
  }
  auto window = keyWindow->alertWindow();
  auto& entries = stack().entries;
  // Only the newest entry is visible; the previous top is hidden before the new pair goes on.
  if (!entries.empty()) setShown(entries.back(), false);
  Rect bounds = window->bounds();
  Entry entry{panel, makeDimmingView(bounds), placement};
  Size size = panel->bounds().size;
  // A bottom panel keeps its own width at the window's left edge: a 200-point panel in a 480-point
  // window ends at y 280.
  Rect target = placement == OverlayPlacement::Centered
                    ? centredPanelFrame(*window, size)
                    : Rect{bounds.minX(), bounds.maxY() - size.height, size.width, size.height};
  if (placement == OverlayPlacement::Centered) keepAboveOwnKeys(panel);
  // The dimming view is added first, so the panel lies above it.
  window->addSubview(entry.dimming);
  window->addSubview(panel);
  View::performWithoutAnimation([&] {
    entry.dimming->setAlpha(0);
    if (placement == OverlayPlacement::Centered) {
      panel->setFrame(target);
      panel->setAlpha(0);
      panel->setTransform(AffineTransform::scale(1.2, 1.2));
    } else {
      // The panel starts a full height lower, 480 in that example, just below the window, and
      // slides up to the target.
      panel->setFrame(target.offsetBy(0, size.height));
    }
  });
  View::animate(placement == OverlayPlacement::Centered ? kFadeDuration : kSlideDuration, [entry, target] {
    entry.dimming->setAlpha(1);
    entry.panel->setAlpha(1);
    entry.panel->setTransform(AffineTransform::identity());
    entry.panel->setFrame(target);
  });
  // The entry is pushed only after its views are on the window, so isShowing turns true once it is
  // on screen.
  entries.push_back(entry);
  return true;
}

bool OverlayStack::isShowing(const View& panel) {
  auto& entries = stack().entries;
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.panel.get() == &panel; });
}

void OverlayStack::hide(const View& panel, bool animated, std::function<void()> done) {
  auto& entries = stack().entries;
  auto found =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.panel.get() == &panel; });
  if (found == entries.end()) {
    // An unknown panel still runs the completion, so the caller's dismissal can finish.
    if (done) done();
    return;
  }
  Entry entry = *found;
  bool wasTop = found + 1 == entries.end();
  entries.erase(found);
  // Only removing the top brings back the entry below it; removing a lower entry leaves the
  // visible one as it is.
  if (wasTop && !entries.empty()) setShown(entries.back(), true);
  auto finish = [entry, done](bool) {
    entry.panel->removeFromSuperview();
    entry.dimming->removeFromSuperview();
    if (done) done();
  };
  if (!animated) return finish(true);
  View::animate(
      kFadeDuration,
      [entry] {
        entry.dimming->setAlpha(0);
        if (entry.placement == OverlayPlacement::Centered) {
          entry.panel->setAlpha(0);
        } else {
          // A bottom panel slides down by its own height, back to where it came in from.
          entry.panel->setFrame(entry.panel->frame().offsetBy(0, entry.panel->frame().height()));
        }
      },
      finish);
}

}  // namespace ui
