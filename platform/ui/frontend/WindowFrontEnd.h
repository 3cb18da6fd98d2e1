#pragma once
// Shows the screen (every visible window and the status bar) in a desktop window of the phone's portrait
// size, 320 x 568 points at a chosen scale, drawn again whenever something changed or moves: only the
// pixels that changed are drawn and copied into the window (ScreenPicture), so a frame costs the main thread
// what changed, not the whole screen. A mouse click is a tap (a drag is a moving finger), the wheel scrolls
// what is under the pointer; typed text and the backspace and return keys go to the first responder of the
// key window (see InputRouter). Closing the window stops the main run loop. The desktop window itself comes
// from the window-system module, loaded the first time a display is looked for or a window opened.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/frontend/InputRouter.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/render/ScreenPicture.h"
#include "platform/ui/windowsystem/WindowSystem.h"

namespace platform {
class Timer;
}

namespace ui {

class WindowFrontEnd {
 public:
  struct Options {
    double scale = 1;
    std::string title = "Nuvexa";
  };

  // Whether a display can be opened ($DISPLAY or $WAYLAND_DISPLAY and a working video driver). Where a
  // display is named but the window-system module cannot be loaded, false with why in *moduleError.
  static bool isDisplayAvailable(std::string* moduleError = nullptr);

  explicit WindowFrontEnd(Options options);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // False (and logged) when the window cannot be opened.
  bool open();
  // Handles waiting input and draws if needed; the run loop calls it about 60 times a second.
  void pump();
  // Runs the main run loop in real time until the window is closed.
  void run();
  std::uint64_t framesDrawn() const { return frames_; }
  // Whether the window shows the screen as it is now: its last frame was drawn after the last change and
  // nothing moves but what repeats for ever (a spinner).
  bool showsCurrentScreen() const;
  // Seconds the main thread has spent on frames (drawing them and handing them to the window).
  double drawingSeconds() const { return drawingSeconds_; }
  // The window's contents as the display holds them (read back from the X server); nullptr elsewhere.
  ImagePtr captureDisplay() const;

 private:
  void draw();
  void handleEvents();
  void close();
  Options options_;
  std::unique_ptr<DesktopWindow> window_;
  std::shared_ptr<platform::Timer> timer_;
  std::unique_ptr<ScreenPicture> picture_;
  std::uint64_t frames_ = 0;
  double drawingSeconds_ = 0;
  InputRouter input_;
  Point pointer_;
};

}  // namespace ui
