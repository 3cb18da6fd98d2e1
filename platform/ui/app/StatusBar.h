#pragma once
// The phone's status bar as a finger meets it: over the top 20 points of the screen while it shows, above
// the application's windows (below the keyboard and the alerts), it takes its own touches. A tap on it
// brings the frontmost scroll view that scrolls to top and is away from its top back to it (one at its top
// already, a bouncing table lying whole in a page, passes the tap on), among those of the frontmost screen
// and what lies over it: a screen presented full-screen covers the one it was presented over, whose scroll
// views stay where they are. Nothing under the bar is touched.

#include <memory>

#include "platform/ui/views/View.h"

namespace ui {

class StatusBar final : public View {
 public:
  static constexpr double kHeight = 20;

  // The bar when it shows and covers the point on the screen; else null.
  static std::shared_ptr<StatusBar> at(Point screenPoint);

  void touchesEnded(const Touches& touches) override;

 private:
  static void scrollFrontmostToTop();
};

}  // namespace ui
