#pragma once
// The banner the phone lays over the top of the screen when a local notification is delivered: the
// application's name above the notification's text, for a few seconds. Delivery also sets the application
// icon's badge to the notification's number. Main thread only.

#include <optional>
#include <string>

namespace ui {

class NotificationBanner {
 public:
  static constexpr double kShownSeconds = 4;

  struct Content {
    std::string title;
    std::string body;
  };

  // From now on every delivered local notification is shown (the application starts this at launch; once
  // per process however often it is asked).
  static void presentDeliveredNotifications();
  // Shows the banner for kShownSeconds, replacing one still shown.
  static void show(Content content);
  // What is shown now.
  static std::optional<Content> current();
};

}  // namespace ui
