#include "platform/ui/frontend/WindowFrontEnd.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/frontend/X11Capture.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/render/Renderer.h"

// SDL's window-system header pulls in X11's, whose macros (None, Window ...) must come after ours.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace ui {
namespace {

constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

struct WindowFrontEnd::Sdl {
  SDL_Window* window = nullptr;
  platform::TimerRef timer;
  ~Sdl() {
    if (timer) timer->invalidate();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

bool WindowFrontEnd::isDisplayAvailable() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

WindowFrontEnd::WindowFrontEnd(Options options) : options_(std::move(options)) {}

WindowFrontEnd::~WindowFrontEnd() = default;

bool WindowFrontEnd::open() {
  // Frames are drawn by cairo and copied in; no GL renderer is needed behind the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    platform::logError(std::string("ui: no display for the window: ") + SDL_GetError());
    return false;
  }
  sdl_ = std::make_unique<Sdl>();
  Rect screen = Screen::bounds();
  int width = static_cast<int>(std::lround(screen.width() * options_.scale));
  int height = static_cast<int>(std::lround(screen.height() * options_.scale));
  sdl_->window = SDL_CreateWindow(options_.title.c_str(), 0, 0, width, height, SDL_WINDOW_SHOWN);
  if (!sdl_->window) {
    platform::logError(std::string("ui: cannot open the window: ") + SDL_GetError());
    sdl_.reset();
    return false;
  }
  SDL_StartTextInput();
  sdl_->timer =
      platform::RunLoop::main().scheduleTimer(kFrameInterval, true, [this](platform::Timer&) { pump(); });
  draw();
  return true;
}

void WindowFrontEnd::pump() {
  if (!sdl_) return;
  handleEvents();
  if (!sdl_) return;
  if (Display::generation() != drawnGeneration_ || Animator::shared().hasRunningAnimations()) draw();
}

void WindowFrontEnd::run() {
  if (!sdl_ && !open()) return;
  platform::RunLoop::main().run();
}

void WindowFrontEnd::draw() {
  drawnGeneration_ = Display::generation();
  ImagePtr frame = renderScreen(options_.scale);
  SDL_Surface* target = SDL_GetWindowSurface(sdl_->window);
  if (!frame || !target) return;
  cairo_surface_t* pixels = frame->surface();
  cairo_surface_flush(pixels);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(pixels), frame->pixelWidth(), frame->pixelHeight(), 32,
      cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(sdl_->window);
  ++frames_;
}

void WindowFrontEnd::handleEvents() {
  // A wheel step moves the content by this many points.
  constexpr double kWheelStep = 40;
  SDL_Event event;
  auto toScreen = [this](int x, int y) { return Point{x / options_.scale, y / options_.scale}; };
  while (sdl_ && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        platform::RunLoop::main().stop();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = toScreen(event.button.x, event.button.y);
        input_.pointerPressed(pointer_);
        break;
      case SDL_MOUSEMOTION:
        pointer_ = toScreen(event.motion.x, event.motion.y);
        input_.pointerMoved(pointer_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = toScreen(event.button.x, event.button.y);
        input_.pointerReleased(pointer_);
        break;
      case SDL_MOUSEWHEEL: {
        // The wheel turned away from the user shows what lies above.
        int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        input_.wheel(pointer_, {sign * event.wheel.x * kWheelStep, -sign * event.wheel.y * kWheelStep});
        break;
      }
      case SDL_TEXTINPUT:
        input_.text(event.text.text);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) input_.key(InputRouter::Key::Backspace);
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
          input_.key(InputRouter::Key::Return);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) drawnGeneration_ = 0;
        break;
      default:
        break;
    }
  }
}

ImagePtr WindowFrontEnd::captureDisplay() const {
  if (!sdl_) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl_->window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return captureX11Window(info.info.x11.display, info.info.x11.window, options_.scale);
}

}  // namespace ui
