// The window system on SDL2: the module's one exported function hands it out.

#include <vector>

#include "platform/ui/sdlwindow/X11Capture.h"
#include "platform/ui/windowsystem/WindowSystem.h"

// SDL's window-system header pulls in X11's, whose macros (None, Window ...) must come after ours.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace ui {
namespace {

class SdlWindow final : public DesktopWindow {
 public:
  explicit SdlWindow(SDL_Window* window) : window_(window) {}
  ~SdlWindow() override {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool present(const WindowPixels& frame, const std::vector<WindowRect>& changed) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return false;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.data), frame.width, frame.height,
                                           32, frame.stride, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    for (const WindowRect& rect : changed) {
      SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
      SDL_Rect placed = area;
      SDL_BlitSurface(source, &area, target, &placed);
      rects.push_back(area);
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return true;
  }

  bool nextEvent(WindowEvent& out) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (translate(event, out)) return true;
    }
    return false;
  }

  std::optional<DisplayCapture> capture() override {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return captureX11Window(info.info.x11.display, info.info.x11.window);
  }

 private:
  // False for events the front end has no use for.
  static bool translate(const SDL_Event& event, WindowEvent& out) {
    out = WindowEvent{};
    using Kind = WindowEvent::Kind;
    switch (event.type) {
      case SDL_QUIT:
        out.kind = Kind::Closed;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerPressed : Kind::PointerReleased;
        out.x = event.button.x;
        out.y = event.button.y;
        return true;
      case SDL_MOUSEMOTION:
        out.kind = Kind::PointerMoved;
        out.x = event.motion.x;
        out.y = event.motion.y;
        return true;
      case SDL_MOUSEWHEEL: {
        int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        out.kind = Kind::Wheel;
        out.wheelX = sign * event.wheel.x;
        out.wheelY = sign * event.wheel.y;
        return true;
      }
      case SDL_TEXTINPUT:
        out.kind = Kind::Text;
        out.text = event.text.text;
        return true;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
          out.kind = Kind::Backspace;
          return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          out.kind = Kind::Return;
          return true;
        }
        return false;
      case SDL_WINDOWEVENT:
        out.kind = Kind::Exposed;
        return event.window.event == SDL_WINDOWEVENT_EXPOSED;
      default:
        return false;
    }
  }

  SDL_Window* window_;
};

// SDL falls back to a driver that shows nothing ("offscreen") when the display refuses a connection, as
// a virtual X server does for a moment while it resets after its last client left. Only drivers that show
// a window count, unless the person chose one in SDL_VIDEODRIVER.
constexpr const char* kShowingDrivers = "x11,wayland";
constexpr int kConnectAttempts = 10;
constexpr Uint32 kMillisecondsBetweenAttempts = 100;

class SdlWindowSystem final : public WindowSystem {
 public:
  bool isDisplayAvailable() override { return holdVideo(nullptr); }

  std::unique_ptr<DesktopWindow> openWindow(const std::string& title, int width, int height,
                                            std::string* error) override {
    // Frames are drawn by cairo and copied in; no GL renderer is needed behind the window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!holdVideo(error)) return nullptr;
    SDL_InitSubSystem(SDL_INIT_VIDEO);  // the window's own hold, let go when it closes
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, width, height, SDL_WINDOW_SHOWN);
    if (!window) {
      if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    SDL_StartTextInput();
    return std::make_unique<SdlWindow>(window);
  }

 private:
  // The first successful connection is kept for the process: letting it go between the check for a
  // display and the window's opening is what lets a virtual server reset in between.
  bool holdVideo(std::string* error) {
    if (videoHeld_) return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kShowingDrivers);
    for (int attempt = 0; attempt < kConnectAttempts && !videoHeld_; ++attempt) {
      if (attempt > 0) SDL_Delay(kMillisecondsBetweenAttempts);
      videoHeld_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!videoHeld_ && error) *error = std::string("no display for the window: ") + SDL_GetError();
    return videoHeld_;
  }

  bool videoHeld_ = false;
};

}  // namespace
}  // namespace ui

extern "C" __attribute__((visibility("default"))) ui::WindowSystem* nx_window_system(int version) {
  static ui::SdlWindowSystem system;
  return version == ui::kWindowSystemVersion ? &system : nullptr;
}
