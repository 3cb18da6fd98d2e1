#pragma once
// Whether the screen needs drawing again: every visible change bumps a generation number that the window
// front end compares with the one it drew last. Layout passes asked for by setNeedsLayout run here too.

#include <cstdint>

namespace ui {

class Display {
 public:
  static void setNeedsDisplay();
  static std::uint64_t generation();
  // Lays out every visible window at the next turn of the run loop (once, however often it is asked).
  static void scheduleLayout();
  static void layoutNow();
};

}  // namespace ui
