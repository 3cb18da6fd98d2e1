#include "platform/ui/views/Control.h"

#include <algorithm>

#include "platform/ui/events/Touch.h"
#include "platform/ui/text/TextEntry.h"

namespace ui {
namespace {

// A finger that drags off a control still counts as inside within this margin, as on the phone.
constexpr double kTrackingMargin = 70;

}  // namespace

Control::Control(const Rect& frame) : View(frame) {}

Control::ActionId Control::addAction(ControlEvent events, Action action) {
  ActionId id = nextId_++;
  actions_.push_back(Registration{id, events, std::move(action)});
  return id;
}

void Control::removeAction(ActionId id) {
  std::erase_if(actions_, [&](const Registration& r) { return r.id == id; });
}

void Control::removeActions(ControlEvent events) {
  std::erase_if(actions_, [&](const Registration& r) { return any(r.events, events); });
}

std::size_t Control::actionCount(ControlEvent events) const {
  return std::count_if(actions_.begin(), actions_.end(),
                       [&](const Registration& r) { return any(r.events, events); });
}

void Control::sendActions(ControlEvent events) {
  // Copies, so that an action may remove actions or release this control's screen.
  auto keepAlive = strongAs<Control>();
  std::vector<Action> due;
  for (const Registration& registration : actions_) {
    if (any(registration.events, events)) due.push_back(registration.action);
  }
  for (const Action& action : due) action(*this);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A disabled control is no first responder: a field being edited stops editing, interrupted, and its keys
  // go.
  if (auto* entry = dynamic_cast<TextEntry*>(this); entry && !enabled && isFirstResponder())
    entry->interruptEditing();
  stateDidChange();
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  stateDidChange();
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  stateDidChange();
  setNeedsDisplay();
}

ControlState Control::state() const {
  ControlState state = ControlState::Normal;
  if (highlighted_) state |= ControlState::Highlighted;
  if (!enabled_) state |= ControlState::Disabled;
  if (selected_) state |= ControlState::Selected;
  return state;
}

bool Control::isInsideForTracking(const Touch& touch) const {
  return bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(touch.locationInView(this));
}

void Control::touchesBegan(const Touches& touches) {
  if (!enabled_ || touches.empty()) return;
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  ControlEvent events = ControlEvent::TouchDown;
  if (touches.front()->tapCount() > 1) events |= ControlEvent::TouchDownRepeat;
  sendActions(events);
}

void Control::touchesMoved(const Touches& touches) {
  if (!tracking_ || touches.empty()) return;
  bool inside = isInsideForTracking(*touches.front());
  ControlEvent events = inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
  if (inside != touchInside_) events |= inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
  touchInside_ = inside;
  setHighlighted(inside);
  sendActions(events);
}

void Control::touchesEnded(const Touches& touches) {
  if (!tracking_ || touches.empty()) return;
  tracking_ = false;
  setHighlighted(false);
  bool inside = isInsideForTracking(*touches.front());
  if (inside) touchUpInside(*touches.front());
  sendActions(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touches&) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActions(ControlEvent::TouchCancel);
}

}  // namespace ui
