#pragma once
// Alerts and action sheets shown above a dimming view in the key window's alert window, above the keyboard.
// The newest one is the only one visible; the ones below it come back as it leaves.

#include <functional>
#include <memory>

#include "platform/ui/views/View.h"

namespace ui {

enum class OverlayPlacement { Centered, Bottom };

class OverlayStack {
 public:
  // False (and logged) when there is no key window.
  static bool show(const std::shared_ptr<View>& panel, OverlayPlacement placement);
  // Takes the panel and its dimming away; `done` runs once they are gone.
  static void hide(const View& panel, bool animated, std::function<void()> done);
  static bool isShowing(const View& panel);
};

}  // namespace ui
