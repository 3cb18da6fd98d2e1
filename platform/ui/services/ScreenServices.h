#pragma once
// What code beneath the screens (the device drivers) asks of the screen: an alert put up and taken down, and
// the idle timer held off while a measurement runs. Header only and free of the toolkit, so a program that
// draws nothing links no drawing library. The toolkit installs its implementation when a window first
// becomes key (ui::installToolkitScreenServices); until one is installed there is no screen: alerts are not
// shown and the idle timer is left alone.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ServiceSlot.h"

namespace ui {

// An alert on screen, kept by the code that put it up so it can take it down.
class PostedAlert {
 public:
  virtual ~PostedAlert() = default;
  virtual void dismissWithClickedButtonIndex(int index, bool animated) = 0;
};

class ScreenServices : public platform::ServiceSlot<ScreenServices> {
 public:
  virtual ~ScreenServices() = default;
  // Shows an alert with a cancel button when a title is given, none otherwise.
  virtual std::shared_ptr<PostedAlert> postAlert(const std::string& title, const std::string& message,
                                                 const std::optional<std::string>& cancelButtonTitle) = 0;
  virtual void setIdleTimerDisabled(bool disabled) = 0;
};

}  // namespace ui
