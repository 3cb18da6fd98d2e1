/*
 * Finds views by walking every window's view tree and drives them by feeding synthetic touches,
 * wheel notches and text into the same delivery paths that real input uses, then draining the main
 * run loop. Finders and frame queries call Display::layoutNow first, so pending layout changes are
 * reflected in what they see. Gestures advance the virtual clock between touch events, so
 * time-based recognizers see realistic timing, and they end with runUntilIdle, so handlers the
 * input triggers have run before the method returns. The alert helpers find the front-most alert
 * view, action sheet or alert-controller view, then read or press its buttons through the ordinary
 * tap path.
 */
#include "platform/ui/testing/UiDriver.h"

#include <cstdlib>
#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/core/Display.h"
#include "platform/ui/events/TouchDelivery.h"
#include "platform/ui/events/WheelDelivery.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/pickers/PickerView.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Button.h"

namespace ui::testing {
namespace {

// Windows from the top; in each, a view before its subviews, and the later (upper) subviews first.
void walk(const std::shared_ptr<View>& view, bool visibleOnly,
          const std::function<void(const std::shared_ptr<View>&)>& visit) {
  // A hidden or nearly transparent view (alpha at most 0.01) cuts off its whole subtree. Subviews
  // are walked last-first, so the view drawn on top is met before those beneath it.
  if (visibleOnly && (view->isHidden() || view->alpha() <= 0.01)) return;
  visit(view);
  const auto& subviews = view->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) walk(*it, visibleOnly, visit);
}

std::vector<std::shared_ptr<View>> collect(bool visibleOnly) {
  std::vector<std::shared_ptr<View>> views;
  auto windows = Application::shared().windows();
  // Windows are walked from the end of the list, so the front window is searched first.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    walk(*it, visibleOnly, [&](const std::shared_ptr<View>& view) { views.push_back(view); });
  }
  return views;
}

// An empty or unrecognised alert yields no buttons, so callers simply find nothing to read or
// press.
std::vector<std::shared_ptr<Button>> promptButtons(const std::shared_ptr<View>& alert) {
  if (auto view = std::dynamic_pointer_cast<AlertView>(alert)) return view->buttons();
  if (auto sheet = std::dynamic_pointer_cast<ActionSheet>(alert)) return sheet->buttons();
  if (auto controller =
          std::dynamic_pointer_cast<AlertController>(alert ? alert->viewController() : nullptr)) {
    return controller->buttons();
  }
  return {};
}

}  // namespace

std::vector<std::shared_ptr<View>> UiDriver::visibleViews() const {
  Display::layoutNow();
  return collect(true);
}

std::shared_ptr<View> UiDriver::find(const std::string& identifier) const {
  Display::layoutNow();
  // Unlike findByText and findAll, this searches hidden views as well; the first match in
  // front-to-back, parent-first order wins.
  for (const auto& view : collect(false)) {
    if (view->identifier() == identifier) return view;
  }
  return nullptr;
}

std::shared_ptr<View> UiDriver::findByTag(int tag) const {
  Display::layoutNow();
  for (const auto& view : collect(false)) {
    if (view->tag() == tag) return view;
  }
  return nullptr;
}

std::shared_ptr<View> UiDriver::findByText(const std::string& text) const {
  // Outer views come first, so that a button is found rather than its title label.
  for (const auto& view : visibleViews()) {
    if (view->visibleText() == text) return view;
  }
  return nullptr;
}

bool UiDriver::isVisible(const View& view) const {
  auto window = view.window();
  if (!window || window->isHidden()) return false;
  // Checks each ancestor up to the root with the same alpha threshold as walk; it does not check
  // whether the view's frame is on screen or covered by others.
  for (const View* v = &view; v; v = v->superview().get()) {
    if (v->isHidden() || v->alpha() <= 0.01) return false;
  }
  return true;
}

Point UiDriver::screenCenter(const View& view) const {
  Rect frame = frameOnScreen(view);
  return frame.center();
}

Rect UiDriver::frameOnScreen(const View& view) const {
  Display::layoutNow();
  // Converting to nullptr gives window coordinates, which are then shifted by the window's origin;
  // for example, a view at (10, 10) in a window at (0, 20) lands at (10, 30).
  Rect inWindow = view.convertRectTo(view.bounds(), nullptr);
  auto window = view.window();
  return window ? inWindow.offsetBy(window->frame().minX(), window->frame().minY()) : inWindow;
}

bool UiDriver::tap(const View& view) {
  Point point = screenCenter(view);
  // Hit-testing happens before the touch is delivered, so the answer reflects what lay under the
  // point beforehand. The tap is sent even when it misses, and a view with no window always
  // answers false.
  auto hit = view.window() ? TouchDelivery::targetAt(point).view : nullptr;
  bool lands = hit && hit->isDescendantOf(&view);
  tapAt(point);
  return lands;
}

bool UiDriver::tapText(const std::string& text) {
  auto view = findByText(text);
  return view && tap(*view);
}

void UiDriver::tapAt(Point screenPoint) {
  Display::layoutNow();
  // Began and ended at the same point with no clock advance between them: a zero-length tap.
  TouchDelivery::began(screenPoint);
  TouchDelivery::ended(screenPoint);
  platform::RunLoop::main().runUntilIdle();
}

void UiDriver::longPress(const View& view, double seconds) {
  Point point = screenCenter(view);
  TouchDelivery::began(point);
  platform::RunLoop::main().advance(seconds);
  TouchDelivery::ended(point);
  platform::RunLoop::main().runUntilIdle();
}

void UiDriver::swipe(const View& view, SwipeDirection direction, double distance) {
  Point start = screenCenter(view);
  // Only one axis moves. For example, Right with distance 100 sends moves at x + 20, 40, 60, 80
  // and 100 over 0.1 s and lifts at once, so the release is fast.
  double dx = direction == SwipeDirection::Right ? 1 : direction == SwipeDirection::Left ? -1 : 0;
  double dy = direction == SwipeDirection::Down ? 1 : direction == SwipeDirection::Up ? -1 : 0;
  constexpr int kSteps = 5;
  TouchDelivery::began(start);
  for (int step = 1; step <= kSteps; ++step) {
    platform::RunLoop::main().advance(0.02);
    TouchDelivery::moved({start.x + dx * distance * step / kSteps, start.y + dy * distance * step / kSteps});
  }
  TouchDelivery::ended({start.x + dx * distance, start.y + dy * distance});
  platform::RunLoop::main().runUntilIdle();
}

void UiDriver::drag(const View& view, Point by) {
  dragAt(screenCenter(view), by);
}

void UiDriver::dragAt(Point start, Point by) {
  Display::layoutNow();
  constexpr int kSteps = 10;
  auto& loop = platform::RunLoop::main();
  TouchDelivery::began(start);
  for (int step = 1; step <= kSteps; ++step) {
    loop.advance(0.016);
    TouchDelivery::moved({start.x + by.x * step / kSteps, start.y + by.y * step / kSteps});
  }
  // Holding still for 0.2 s before lifting is what keeps the content from gliding.
  loop.advance(0.2);
  TouchDelivery::ended({start.x + by.x, start.y + by.y});
  loop.runUntilIdle();
}

void UiDriver::pick(PickerView& picker, int row, int component) {
  int selected = picker.selectedRowInComponent(component);
  // Does nothing when the picker reports no selection (a negative row) or is already on the row.
  if (selected < 0 || row == selected) return;
  Rect wheel = picker.convertRectTo(picker.frameOfComponent(component), nullptr);
  if (auto window = picker.window()) wheel = wheel.offsetBy(window->frame().minX(), window->frame().minY());
  // The drag moves the wheel by the number of rows times the row height: from row 2 to row 5 with
  // 40-point rows, it moves by (2 - 5) * 40 = -120, upward.
  dragAt(wheel.center(), {0, (selected - row) * picker.rowSizeForComponent(component).height});
  settle();
}

bool UiDriver::wheel(Point screenPoint, int notches) {
  constexpr double kApart = 0.05;
  const double step = notches > 0 ? WheelDelivery::kNotch : -WheelDelivery::kNotch;
  bool moved = true;
  // Zero notches send nothing and return true. Every notch is still sent after one moves nothing,
  // because scrolled is called before the && with moved.
  for (int notch = 0; notch < std::abs(notches); ++notch) {
    if (notch > 0) platform::RunLoop::main().advance(kApart);
    moved = WheelDelivery::scrolled(screenPoint, {0, step}) && moved;
  }
  return moved;
}

bool UiDriver::type(const std::string& text) {
  auto window = Application::shared().keyWindow();
  auto input = window ? std::dynamic_pointer_cast<KeyInput>(window->textInputResponder()) : nullptr;
  if (!input) return false;
  // The whole string goes in at once, bypassing the on-screen keys.
  input->insertText(text);
  return true;
}

bool UiDriver::typeOnKeys(const std::string& text) {
  for (char character : text) {
    // The keyboard is fetched again for each character, because earlier taps can change the keys
    // shown. A failure stops here, leaving the earlier characters typed.
    auto keyboard = std::dynamic_pointer_cast<KeyboardView>(KeyboardHost::shared().shownInputView());
    if (!keyboard || !isVisible(*keyboard)) return false;
    auto keys = keyboard->keysToPress(std::string(1, character));
    if (keys.empty()) return false;
    for (const auto& key : keys) {
      if (!tap(*key)) return false;
    }
  }
  return true;
}

bool UiDriver::deleteBackward() {
  auto window = Application::shared().keyWindow();
  auto input = window ? std::dynamic_pointer_cast<KeyInput>(window->textInputResponder()) : nullptr;
  if (!input) return false;
  input->deleteBackward();
  return true;
}

void UiDriver::raiseMemoryWarning() {
  Application::shared().didReceiveMemoryWarning();
  platform::RunLoop::main().runUntilIdle();
}

std::shared_ptr<View> UiDriver::topAlert() const {
  // The first match in front-to-back order; for an alert controller, this is a view whose
  // controller is that AlertController.
  for (const auto& view : visibleViews()) {
    if (std::dynamic_pointer_cast<AlertView>(view) || std::dynamic_pointer_cast<ActionSheet>(view))
      return view;
    if (std::dynamic_pointer_cast<AlertController>(view->viewController())) return view;
  }
  return nullptr;
}

std::string UiDriver::alertTitle() const {
  auto alert = topAlert();
  if (auto view = std::dynamic_pointer_cast<AlertView>(alert)) return view->title();
  if (auto sheet = std::dynamic_pointer_cast<ActionSheet>(alert)) return sheet->title();
  if (auto controller =
          std::dynamic_pointer_cast<AlertController>(alert ? alert->viewController() : nullptr)) {
    return controller->title();
  }
  return {};
}

std::string UiDriver::alertMessage() const {
  auto alert = topAlert();
  // Action sheets have no branch here, so their message reads as "".
  if (auto view = std::dynamic_pointer_cast<AlertView>(alert)) return view->message();
  if (auto controller =
          std::dynamic_pointer_cast<AlertController>(alert ? alert->viewController() : nullptr)) {
    return controller->message();
  }
  return {};
}

std::vector<std::string> UiDriver::alertButtonTitles() const {
  std::vector<std::string> titles;
  for (const auto& button : promptButtons(topAlert())) titles.push_back(button->currentTitle());
  return titles;
}

bool UiDriver::pressAlertButton(const std::string& title) {
  for (const auto& button : promptButtons(topAlert())) {
    if (button->currentTitle() == title) return tap(*button);
  }
  return false;
}

bool UiDriver::pressAlertButton(int index) {
  auto buttons = promptButtons(topAlert());
  // An index out of range presses nothing.
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  return tap(*buttons[index]);
}

std::string UiDriver::imageName(const View& view) const {
  ImagePtr image = view.visibleImage();
  return image ? image->name() : std::string();
}

void UiDriver::settle(double limitSeconds) {
  auto& loop = platform::RunLoop::main();
  // Due work runs first, so it can start animations; the clock then advances until no ending
  // animation remains or limitSeconds of virtual time pass, and the final run lets completion work
  // finish.
  loop.runUntilIdle();
  loop.advanceUntil([] { return !Animator::shared().hasEndingAnimations(); }, limitSeconds);
  loop.runUntilIdle();
}

void UiDriver::setAnimationsInstant(bool instant) {
  Animator::shared().setInstant(instant);
}

ImagePtr UiDriver::screenshot(double scale) const {
  return renderScreen(scale);
}

bool UiDriver::screenshot(const std::filesystem::path& path, double scale) const {
  ImagePtr image = screenshot(scale);
  // False when rendering gives no image or the PNG cannot be written.
  return image && writePng(*image, path);
}

}  // namespace ui::testing
