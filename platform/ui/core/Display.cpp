#include "platform/ui/core/Display.h"

#include <atomic>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

namespace ui {
namespace {

std::atomic<std::uint64_t> displayGeneration{1};
DisplayObserver* displayObserver = nullptr;

struct LayoutState {
  bool scheduled = false;
};

LayoutState& layoutState() {
  static platform::ProcessValue<LayoutState> state;
  return state.get();
}

}  // namespace

void Display::setNeedsDisplay() {
  ++displayGeneration;
  if (displayObserver) displayObserver->screenNeedsDisplay();
}

void Display::setNeedsDisplay(View& view) {
  ++displayGeneration;
  if (displayObserver) displayObserver->viewNeedsDisplay(view);
}

void Display::windowReleased(const View& window) {
  ++displayGeneration;
  if (displayObserver) displayObserver->windowReleased(window);
}

void Display::setObserver(DisplayObserver* observer) {
  displayObserver = observer;
}

void Display::removeObserver(const DisplayObserver* observer) {
  if (displayObserver == observer) displayObserver = nullptr;
}

std::uint64_t Display::generation() {
  return displayGeneration.load();
}

void Display::scheduleLayout() {
  LayoutState& state = layoutState();
  if (state.scheduled) return;
  state.scheduled = true;
  platform::RunLoop::main().post([] { layoutNow(); });
}

void Display::layoutNow() {
  layoutState().scheduled = false;
  for (const auto& window : Application::shared().windows()) window->layoutIfNeeded();
}

}  // namespace ui
