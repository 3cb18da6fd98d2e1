#include "platform/ui/app/Window.h"

#include <algorithm>

#include "platform/ui/alerts/AlertWindow.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/core/Display.h"

namespace ui {

Window::Window(const Rect& frame) : View(frame) {
  setHidden(true);
}

Window::~Window() {
  // The application holds its windows weakly: one released while it shows leaves the screen here.
  if (!isHidden()) Display::windowReleased(*this);
}

std::shared_ptr<Window> Window::windowIfRoot() const {
  return std::const_pointer_cast<Window>(strongAs<Window>());
}

void Window::hiddenDidChange() {
  if (isHidden()) return;
  if (auto self = strongAs<Window>()) Application::shared().windowDidShow(self);
  if (root_) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  auto old = root_;
  bool visible = !isHidden();
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (controller && visible) controller->beginAppearanceTransition(true, false);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  root_ = controller;
  if (controller) {
    auto view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    addContentView(view);
    sendSubviewToBack(view.get());
  }
  if (old && visible) old->endAppearanceTransition();
  if (controller && visible) controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
  makeKeyWindow();
  setHidden(false);
}

void Window::makeKeyWindow() {
  if (auto self = strongAs<Window>()) Application::shared().windowDidBecomeKey(self);
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

void Window::setWindowLevel(double level) {
  level_ = level;
  setNeedsDisplay();
}

bool Window::makeFirstResponder(const std::shared_ptr<View>& view, bool force) {
  auto current = firstResponder_.lock();
  if (current == view) return true;
  if (view && !view->shouldBecomeFirstResponder()) return false;
  if (current && !force && !current->shouldResignFirstResponder()) return false;
  firstResponder_ = view;
  if (current) current->didResignFirstResponder();
  if (view && firstResponder_.lock() == view) view->didBecomeFirstResponder();
  return true;
}

std::shared_ptr<View> Window::textInputResponder() const {
  // While an alert or a sheet is up the keyboard lies under its dimming: only the alert's own field takes
  // text.
  if (alertWindow_ && !alertWindow_->isHidden()) return alertWindow_->firstResponder();
  return firstResponder();
}

void Window::pushPresented(std::shared_ptr<ViewController> controller) {
  presented_.push_back(std::move(controller));
}

void Window::removePresented(const ViewController* controller) {
  std::erase_if(presented_, [&](const auto& c) { return c.get() == controller; });
}

std::shared_ptr<ViewController> Window::topFullScreenController() const {
  for (auto it = presented_.rbegin(); it != presented_.rend(); ++it) {
    if ((*it)->modalPresentationStyle() == ModalPresentationStyle::FullScreen) return *it;
  }
  return root_;
}

void Window::addOverlay(std::shared_ptr<View> view) {
  std::erase_if(overlays_, [](const std::weak_ptr<View>& v) { return v.expired(); });
  overlays_.push_back(view);
  addSubview(std::move(view));
}

void Window::addContentView(std::shared_ptr<View> view) {
  const View* lowestOverlay = nullptr;
  for (const auto& subview : subviews()) {
    bool isOverlay = std::any_of(overlays_.begin(), overlays_.end(),
                                 [&](const std::weak_ptr<View>& o) { return o.lock() == subview; });
    if (isOverlay) {
      lowestOverlay = subview.get();
      break;
    }
  }
  if (lowestOverlay) {
    insertSubviewBelow(std::move(view), lowestOverlay);
  } else {
    addSubview(std::move(view));
  }
}

std::shared_ptr<Window> Window::alertWindow() {
  if (!alertWindow_) alertWindow_ = std::make_shared<AlertWindow>(frame(), weakAs<Window>());
  if (alertWindow_->isHidden()) alertWindow_->setFrame(frame());
  return alertWindow_;
}

}  // namespace ui
