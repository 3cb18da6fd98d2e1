#pragma once
// The toolkit's screen for the code beneath the screens: alerts are alert views on the key window, the idle
// timer is the application's.

namespace ui {

// Installs it (ui::ScreenServices); the application does so when a window first becomes key.
void installToolkitScreenServices();

}  // namespace ui
