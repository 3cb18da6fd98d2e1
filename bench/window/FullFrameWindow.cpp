#include "bench/window/FullFrameWindow.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Modules.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/render/Renderer.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

FullFrameWindow::~FullFrameWindow() {
  if (timer_) timer_->invalidate();
}

bool FullFrameWindow::open() {
  std::string error;
  auto* system = platform::loadModuleInterface<ui::WindowSystem>(
      ui::kWindowSystemModule, ui::kWindowSystemEntry, ui::kWindowSystemVersion, &error);
  if (!system) {
    std::fprintf(stderr, "no window system: %s\n", error.c_str());
    return false;
  }
  ui::Rect screen = ui::Screen::bounds();
  window_ = system->openWindow("baseline", static_cast<int>(std::lround(screen.width() * scale_)),
                               static_cast<int>(std::lround(screen.height() * scale_)), &error);
  if (!window_) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return false;
  }
  timer_ =
      platform::RunLoop::main().scheduleTimer(kFrameInterval, true, [this](platform::Timer&) { pump(); });
  draw();
  return true;
}

void FullFrameWindow::pump() {
  ui::WindowEvent event;
  while (window_->nextEvent(event)) {
    if (event.kind == ui::WindowEvent::Kind::Exposed) drawnGeneration_ = 0;
  }
  if (ui::Display::generation() != drawnGeneration_ || ui::Animator::shared().hasRunningAnimations()) draw();
}

void FullFrameWindow::draw() {
  auto begin = std::chrono::steady_clock::now();
  drawnGeneration_ = ui::Display::generation();
  ui::ImagePtr frame = ui::renderScreen(scale_);
  if (frame) {
    cairo_surface_t* pixels = frame->surface();
    cairo_surface_flush(pixels);
    if (window_->present({cairo_image_surface_get_data(pixels), frame->pixelWidth(), frame->pixelHeight(),
                          cairo_image_surface_get_stride(pixels)},
                         {{0, 0, frame->pixelWidth(), frame->pixelHeight()}}))
      ++frames_;
  }
  drawingSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}
