#pragma once
// The window as it was drawn before frames left the main thread, kept as the benchmark's baseline: about
// 60 times a second the main thread drains the window's input (and drops it), and whenever anything changed
// or an animation runs it renders the whole screen with cairo and copies it into the window.

#include <cstdint>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/windowsystem/WindowSystem.h"

class FullFrameWindow {
 public:
  explicit FullFrameWindow(double scale) : scale_(scale) {}
  ~FullFrameWindow();
  FullFrameWindow(const FullFrameWindow&) = delete;
  FullFrameWindow& operator=(const FullFrameWindow&) = delete;

  bool open();
  // Seconds the main thread spent rendering and copying frames.
  double drawingSeconds() const { return drawingSeconds_; }
  std::uint64_t framesDrawn() const { return frames_; }

 private:
  void pump();
  void draw();

  double scale_;
  std::unique_ptr<ui::DesktopWindow> window_;
  platform::TimerRef timer_;
  std::uint64_t drawnGeneration_ = 0;
  std::uint64_t frames_ = 0;
  double drawingSeconds_ = 0;
};
