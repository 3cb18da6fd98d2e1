#pragma once
// What the styling helpers share: the colours of the look, the system-version branch and the wiring of a
// button to its controller's action.

#include <functional>
#include <memory>

#include "platform/ui/graphics/Color.h"
#include "platform/ui/views/Button.h"

namespace styling {

inline ui::Color accentColor() {
  return {1.0, 0.4, 0.2, 1};
}
inline ui::Color titleDarkColor() {
  return {1.0 / 15, 1.0 / 15, 1.0 / 15, 1};
}
inline ui::Color titleGreyColor() {
  return {0.2, 0.2, 0.2, 1};
}
inline ui::Color doneBlueColor() {
  return {65.0 / 255, 181.0 / 255, 232.0 / 255, 1};
}

inline constexpr double kTitleHeight = 44;

// The phone's system version read as a number is below 7.0.
bool isBeforeSystem7();
double screenWidth();

// The action runs on touch-up inside while the controller lives; with no controller it always runs.
void connectAction(ui::Button& button, const std::shared_ptr<ui::Object>& controller,
                   std::function<void()> action);

}  // namespace styling
