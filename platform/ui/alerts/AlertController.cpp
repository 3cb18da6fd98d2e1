/*
 * Builds an alert controller's view when the view loads. A dimming view covering the screen holds
 * one panel laid out from the title, message, entry fields and actions. The panel is centred for
 * the alert style and pinned to the bottom for the sheet style. Each laid-out button calls
 * pressAction with its index, which dismisses the controller and then runs that action's handler.
 * Actions and fields must be added before the view loads to be laid out.
 */
#include "platform/ui/alerts/AlertController.h"

#include "platform/ui/alerts/PromptLayout.h"
#include "platform/ui/geometry/Screen.h"

namespace ui {

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
  setTitle(std::move(title));
  // Presenting over the full screen keeps the screen beneath in place behind the dimming.
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(AlertAction action) {
  actions_.push_back(std::move(action));
}

void AlertController::addTextField(const std::function<void(AlertTextField&)>& configure) {
  // Sheet-style alerts ignore text fields, and the configure callback is not run.
  if (style_ != AlertControllerStyle::Alert) return;
  auto field = std::make_shared<AlertTextField>();
  if (configure) configure(*field);
  fields_.push_back(field);
}

void AlertController::loadView() {
  Rect bounds = Screen::bounds();
  auto dimming = makeDimmingView(bounds);
  setView(dimming);
  PromptContent content{title(), message_, {}, fields_};
  for (const AlertAction& action : actions_) {
    // Each action style maps one-to-one onto a panel button style.
    PromptButtonStyle style = action.style == AlertActionStyle::Cancel        ? PromptButtonStyle::Cancel
                              : action.style == AlertActionStyle::Destructive ? PromptButtonStyle::Destructive
                                                                              : PromptButtonStyle::Default;
    content.buttons.push_back({action.title, style});
  }
  std::weak_ptr<AlertController> weakSelf = weakAs<AlertController>();
  // The button callbacks hold the controller weakly, so the view's buttons do not keep it alive.
  auto press = [weakSelf](std::size_t index) {
    if (auto alert = weakSelf.lock()) alert->pressAction(index);
  };
  auto panel = std::make_shared<View>();
  if (style_ == AlertControllerStyle::Alert) {
    buttons_ = layoutAlertPanel(*panel, content, press);
    panel->setFrame(centredPanelFrame(*dimming, panel->bounds().size));
    keepAboveOwnKeys(panel);
    // Flexible margins on all four sides keep the panel centred when the dimming view resizes.
    panel->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin |
                               Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
  } else {
    buttons_ = layoutSheetPanel(*panel, bounds.width(), content, press);
    double height = panel->bounds().height();
    panel->setFrame({0, bounds.maxY() - height, bounds.width(), height});
    // A flexible width with a flexible top margin keeps the sheet full width and on the bottom
    // edge.
    panel->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleTopMargin);
  }
  dimming->addSubview(panel);
}

void AlertController::viewDidAppear(bool) {
  // The first field takes focus only once the alert is on screen.
  if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

void AlertController::pressAction(std::size_t index) {
  // pressed_ lets only the first tap act. Later taps, and indexes past the last action, do
  // nothing.
  if (pressed_ || index >= actions_.size()) return;
  pressed_ = true;
  auto self = strongAs<AlertController>();
  // The action is copied into the completion, and its handler runs only when the dismissal
  // completes, receiving that copy.
  AlertAction action = actions_[index];
  dismissViewController(true, [self, action] {
    if (action.handler) action.handler(action);
  });
}

}  // namespace ui
