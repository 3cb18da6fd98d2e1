#pragma once
// The look shared by alerts and action sheets: a rounded panel with a title, a message, entry fields and a
// column (or, for two, a row) of buttons; a sheet is the same at the bottom of the screen with its cancel
// button apart. The buttons report their index when tapped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/alerts/AlertTextField.h"
#include "platform/ui/views/Button.h"

namespace ui {

enum class PromptButtonStyle { Default, Cancel, Destructive };

struct PromptButton {
  std::string title;
  PromptButtonStyle style = PromptButtonStyle::Default;
};

struct PromptContent {
  std::string title;
  std::string message;
  std::vector<PromptButton> buttons;  // in index order
  std::vector<std::shared_ptr<AlertTextField>> fields;
};

using PromptPress = std::function<void(std::size_t index)>;

// Fills `panel` (270 points wide, height set here) with the content; the new views go beneath any the
// panel already holds. Answers the buttons in index order.
std::vector<std::shared_ptr<Button>> layoutAlertPanel(View& panel, const PromptContent& content,
                                                      PromptPress press);
// Fills `sheet` (as wide as `width`, height set here) with the content, cancel buttons last and apart.
std::vector<std::shared_ptr<Button>> layoutSheetPanel(View& sheet, double width, const PromptContent& content,
                                                      PromptPress press);
// The dimming behind alerts and sheets; it takes every touch.
std::shared_ptr<View> makeDimmingView(const Rect& frame);
// Where an alert's panel of `size` rests in `container`: in its middle, or in the middle of what the
// keyboard (its frame on the screen) leaves of it.
Rect centredPanelFrame(const View& container, Size size, std::optional<Rect> keyboard = std::nullopt);
// From now on the centred panel moves above the keys its own field takes, and back to the middle when they
// go or serve another entry.
void keepAboveOwnKeys(const std::shared_ptr<View>& panel);

}  // namespace ui
