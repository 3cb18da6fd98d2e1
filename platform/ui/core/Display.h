#pragma once
// Whether the screen needs drawing again: every visible change bumps a generation number that the window
// front end compares with the one it drew last, and is told to the display's observer (the window's picture,
// which redraws only what changed): a view's change, or a change of the whole screen. Layout passes asked
// for by setNeedsLayout run here too.

#include <cstdint>

namespace ui {

class View;

class DisplayObserver {
 public:
  // What `view` and its subviews show changed, or where they are. A view that leaves its superview is told
  // while it is still there.
  virtual void viewNeedsDisplay(View& view) = 0;
  // Anything on the screen may have changed.
  virtual void screenNeedsDisplay() = 0;
  // A window that shows is being released: it and its subviews leave the screen. Told from its destructor,
  // while its subviews are still there.
  virtual void windowReleased(const View& window) = 0;

 protected:
  ~DisplayObserver() = default;
};

class Display {
 public:
  static void setNeedsDisplay();
  static void setNeedsDisplay(View& view);
  static void windowReleased(const View& window);
  static std::uint64_t generation();
  // One observer at a time: setting one replaces the one before, and removing an observer that was
  // replaced leaves the new one.
  static void setObserver(DisplayObserver* observer);
  static void removeObserver(const DisplayObserver* observer);
  // Lays out every visible window at the next turn of the run loop (once, however often it is asked).
  static void scheduleLayout();
  static void layoutNow();
};

}  // namespace ui
