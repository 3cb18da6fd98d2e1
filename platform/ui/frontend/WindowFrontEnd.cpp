#include "platform/ui/frontend/WindowFrontEnd.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Log.h"
#include "platform/foundation/Modules.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/events/WheelDelivery.h"
#include "platform/ui/frontend/FrameHandoff.h"
#include "platform/ui/geometry/Screen.h"

namespace ui {
namespace {

constexpr double kFrameInterval = 1.0 / 60;

struct LoadedWindowSystem {
  WindowSystem* system = nullptr;
  std::string error;
};

// Loaded once, the first time it is asked for.
const LoadedWindowSystem& windowSystem() {
  static const LoadedWindowSystem loaded = [] {
    LoadedWindowSystem result;
    result.system = platform::loadModuleInterface<WindowSystem>(kWindowSystemModule, kWindowSystemEntry,
                                                                kWindowSystemVersion, &result.error);
    return result;
  }();
  return loaded;
}

ImagePtr imageOf(const DisplayCapture& capture, double scale) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, capture.width, capture.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < capture.height; ++y) {
    std::memcpy(data + y * stride, capture.pixels.data() + static_cast<std::size_t>(y) * capture.width,
                static_cast<std::size_t>(capture.width) * sizeof(std::uint32_t));
  }
  cairo_surface_mark_dirty(surface);
  return Image::fromSurface(surface, scale, "display");
}

}  // namespace

bool WindowFrontEnd::isDisplayAvailable(std::string* moduleError) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  const LoadedWindowSystem& loaded = windowSystem();
  if (!loaded.system) {
    if (moduleError) *moduleError = loaded.error;
    return false;
  }
  return loaded.system->isDisplayAvailable();
}

WindowFrontEnd::WindowFrontEnd(Options options) : options_(std::move(options)) {}

WindowFrontEnd::~WindowFrontEnd() {
  close();
}

bool WindowFrontEnd::open() {
  const LoadedWindowSystem& loaded = windowSystem();
  if (!loaded.system) {
    platform::logError("ui: no window: " + loaded.error);
    return false;
  }
  Rect screen = Screen::bounds();
  int width = static_cast<int>(std::lround(screen.width() * options_.scale));
  int height = static_cast<int>(std::lround(screen.height() * options_.scale));
  std::string error;
  window_ = loaded.system->openWindow(options_.title, width, height, &error);
  if (!window_) {
    platform::logError("ui: " + error);
    return false;
  }
  picture_ = std::make_unique<ScreenPicture>(options_.scale);
  timer_ =
      platform::RunLoop::main().scheduleTimer(kFrameInterval, true, [this](platform::Timer&) { pump(); });
  draw();
  return true;
}

void WindowFrontEnd::close() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  window_.reset();
  picture_.reset();
}

void WindowFrontEnd::pump() {
  if (!window_) return;
  handleEvents();
  if (!window_) return;
  draw();
}

void WindowFrontEnd::run() {
  if (!window_ && !open()) return;
  platform::RunLoop::main().run();
}

void WindowFrontEnd::draw() {
  const auto begin = std::chrono::steady_clock::now();
  if (presentChanges(*picture_, *window_)) ++frames_;
  drawingSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

bool WindowFrontEnd::showsCurrentScreen() const {
  return window_ && !picture_->hasChangesToDraw() && !Animator::shared().hasEndingAnimations();
}

void WindowFrontEnd::handleEvents() {
  auto toScreen = [this](int x, int y) { return Point{x / options_.scale, y / options_.scale}; };
  WindowEvent event;
  while (window_ && window_->nextEvent(event)) {
    switch (event.kind) {
      case WindowEvent::Kind::Closed:
        platform::RunLoop::main().stop();
        break;
      case WindowEvent::Kind::PointerPressed:
        pointer_ = toScreen(event.x, event.y);
        input_.pointerPressed(pointer_);
        break;
      case WindowEvent::Kind::PointerMoved:
        pointer_ = toScreen(event.x, event.y);
        input_.pointerMoved(pointer_);
        break;
      case WindowEvent::Kind::PointerReleased:
        pointer_ = toScreen(event.x, event.y);
        input_.pointerReleased(pointer_);
        break;
      case WindowEvent::Kind::Wheel:
        // The wheel turned away from the user shows what lies above.
        input_.wheel(pointer_, {event.wheelX * WheelDelivery::kNotch, -event.wheelY * WheelDelivery::kNotch});
        break;
      case WindowEvent::Kind::Text:
        input_.text(event.text);
        break;
      case WindowEvent::Kind::Backspace:
        input_.key(InputRouter::Key::Backspace);
        break;
      case WindowEvent::Kind::Return:
        input_.key(InputRouter::Key::Return);
        break;
      case WindowEvent::Kind::Exposed:
        picture_->redrawAll();
        break;
    }
  }
}

ImagePtr WindowFrontEnd::captureDisplay() const {
  if (!window_) return nullptr;
  std::optional<DisplayCapture> capture = window_->capture();
  return capture ? imageOf(*capture, options_.scale) : nullptr;
}

}  // namespace ui
