#pragma once
// A view that turns touches into control events (touch down, touch up inside, value changed ...) and calls
// the actions registered for them. A disabled control swallows touches without acting on them, and one
// being edited stops editing as it is disabled.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

enum class ControlEvent : std::uint32_t {
  TouchDown = 1u << 0,
  TouchDownRepeat = 1u << 1,
  TouchDragInside = 1u << 2,
  TouchDragOutside = 1u << 3,
  TouchDragEnter = 1u << 4,
  TouchDragExit = 1u << 5,
  TouchUpInside = 1u << 6,
  TouchUpOutside = 1u << 7,
  TouchCancel = 1u << 8,
  ValueChanged = 1u << 12,
  EditingDidBegin = 1u << 16,
  EditingChanged = 1u << 17,
  EditingDidEnd = 1u << 18,
  EditingDidEndOnExit = 1u << 19,
  AllTouchEvents = 0x00000FFFu,
  AllEditingEvents = 0x000F0000u,
  AllEvents = 0xFFFFFFFFu
};
template <>
struct IsBitmask<ControlEvent> : std::true_type {};

enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
template <>
struct IsBitmask<ControlState> : std::true_type {};

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;
  using ActionId = std::uint64_t;

  explicit Control(const Rect& frame = {});

  ActionId addAction(ControlEvent events, Action action);
  void removeAction(ActionId id);
  void removeActions(ControlEvent events = ControlEvent::AllEvents);
  // How many actions answer any of the events.
  std::size_t actionCount(ControlEvent events) const;
  // Calls, in the order they were added, the actions registered for any bit of `events`.
  void sendActions(ControlEvent events);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  ControlState state() const;
  bool isTracking() const { return tracking_; }

  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 protected:
  virtual void stateDidChange() {}
  // A touch that ends inside after starting on the control; switches and page controls act here.
  virtual void touchUpInside(const Touch& /*touch*/) {}

 private:
  bool isInsideForTracking(const Touch& touch) const;
  struct Registration {
    ActionId id;
    ControlEvent events;
    Action action;
  };
  std::vector<Registration> actions_;
  ActionId nextId_ = 1;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
};

}  // namespace ui
