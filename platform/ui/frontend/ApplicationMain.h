#pragma once
// The program's entry into the toolkit: launches the application with its delegate on the main run loop in
// real time and shows the key window in the desktop window where a display exists (headless otherwise),
// until the window is closed or the run loop is stopped; then the application terminates. What was queued on
// the loop's real clock before (start-up work made ready for the launch) runs in it. While it runs, the
// system's memory pressure reaches the application as memory warnings (SystemMemoryWarnings).
//
// The window's scale comes from the options, else from $NX_WINDOW_SCALE (1 when unset); $NX_HEADLESS=1
// keeps the window closed even where a display exists.

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/app/ApplicationDelegate.h"

namespace ui {

struct ApplicationMainOptions {
  platform::Value launchOptions;
  double windowScale = 0;
  bool headless = false;
};

// The process's exit status.
int applicationMain(std::shared_ptr<ApplicationDelegate> delegate,
                    const ApplicationMainOptions& options = {});

}  // namespace ui
