#pragma once
// A window: the root of a view tree on the screen. It shows its root view controller's view filling it,
// holds the controllers presented over that root, keeps the first responder, and keeps overlays (the edit
// menu) above everything else in it; its alerts and sheets show in its alert window, above the keyboard,
// which has the keys while it shows. A window starts hidden; makeKeyAndVisible shows it. The application
// lists only visible windows and only weakly: dropping the last reference to a window takes it off the
// screen (its alert window with it).

#include <memory>
#include <vector>

#include "platform/ui/geometry/Screen.h"
#include "platform/ui/views/View.h"

namespace ui {

class AlertWindow;
class ViewController;

inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Window : public View {
 public:
  explicit Window(const Rect& frame = Screen::bounds());
  ~Window() override;

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // The root's view is sized to the window; on a visible window the old root disappears and the new one
  // appears (their appearance hooks run).
  void setRootViewController(std::shared_ptr<ViewController> controller);

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;
  double windowLevel() const { return level_; }
  void setWindowLevel(double level);

  std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
  // Where typed text goes: while this window's alert window shows an alert or a sheet, its first responder
  // (an alert's entry field) or nowhere; else this window's first responder.
  std::shared_ptr<View> textInputResponder() const;
  // Makes `view` (or nobody) the first responder when `view` agrees and the current one agrees to resign
  // (`force` skips that question); false when one refused.
  bool makeFirstResponder(const std::shared_ptr<View>& view, bool force = false);

  // Presented controllers, bottom to top; the window owns them while they are up.
  const std::vector<std::shared_ptr<ViewController>>& presentedControllers() const { return presented_; }
  void pushPresented(std::shared_ptr<ViewController> controller);
  void removePresented(const ViewController* controller);
  // The controller whose screen is on top: the last full-screen presentation, else the root.
  std::shared_ptr<ViewController> topFullScreenController() const;

  // Overlays stay above content added later with addContentView.
  void addOverlay(std::shared_ptr<View> view);
  void addContentView(std::shared_ptr<View> view);

  // The window this window's alerts and sheets show in, made on first use; it covers this window.
  std::shared_ptr<Window> alertWindow();

 protected:
  std::shared_ptr<Window> windowIfRoot() const override;
  void hiddenDidChange() override;

 private:
  std::shared_ptr<ViewController> root_;
  std::vector<std::shared_ptr<ViewController>> presented_;
  std::vector<std::weak_ptr<View>> overlays_;
  std::shared_ptr<AlertWindow> alertWindow_;
  std::weak_ptr<View> firstResponder_;
  double level_ = kWindowLevelNormal;
};

}  // namespace ui
