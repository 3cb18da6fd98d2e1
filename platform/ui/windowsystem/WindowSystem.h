#pragma once
// The desktop's window system as the window front end uses it: one window to copy frames into, its input
// as plain events, and its contents read back from the display. It lives in a module of its own (SDL2 and
// Xlib are linked there only), so a process maps them only once it opens a window; the module builds on
// nothing of the toolkit, and these types are all it shares with it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// 32-bit pixels, ARGB in native byte order (cairo's ARGB32), rows `stride` bytes apart.
struct WindowPixels {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// A rectangle of the window's pixels.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What the display shows of the window: opaque ARGB pixels, rows packed.
struct DisplayCapture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

struct WindowEvent {
  enum class Kind {
    Closed,
    PointerPressed,
    PointerMoved,
    PointerReleased,
    Wheel,
    Text,
    Backspace,
    Return,
    Exposed
  };
  Kind kind = Kind::Exposed;
  // The pointer's place in window pixels (pointer events).
  int x = 0;
  int y = 0;
  // Wheel steps; positive y is turned away from the user.
  int wheelX = 0;
  int wheelY = 0;
  std::string text;
};

class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;
  // Shows the `changed` rectangles of `frame`, a picture of the whole window; what the window shows
  // elsewhere stays. False when the window has no surface to draw into.
  virtual bool present(const WindowPixels& frame, const std::vector<WindowRect>& changed) = 0;
  // False when no input waits.
  virtual bool nextEvent(WindowEvent& event) = 0;
  // Nothing where the display cannot be read back (only X11 can).
  virtual std::optional<DisplayCapture> capture() = 0;
};

class WindowSystem {
 public:
  // Whether a display can be opened (a working video driver for $DISPLAY or $WAYLAND_DISPLAY).
  virtual bool isDisplayAvailable() = 0;
  // Nothing, with why in *error, when the window cannot be opened.
  virtual std::unique_ptr<DesktopWindow> openWindow(const std::string& title, int width, int height,
                                                    std::string* error) = 0;

 protected:
  ~WindowSystem() = default;
};

// The module's file, and its one exported function: WindowSystem* nx_window_system(int version), nullptr
// when the module was built against another version of this interface.
inline constexpr const char* kWindowSystemModule = "nx_ui_sdlwindow.so";
inline constexpr const char* kWindowSystemEntry = "nx_window_system";
inline constexpr int kWindowSystemVersion = 2;

}  // namespace ui
