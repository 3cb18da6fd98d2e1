#pragma once
// Shows a content view as a card centred over a dimmed window of its own (above the application's window,
// not made key), with a round close button at the card's top right. A tap on the dimmed area (when allowed)
// or on the close button takes the card away; so does hide.

#include <functional>
#include <memory>

namespace ui {

class View;
class Window;

class ModalCardPresenter {
 public:
  static constexpr double kAnimationDuration = 0.25;

  static ModalCardPresenter& shared();

  // The content keeps its size; a card already up is replaced.
  void show(const std::shared_ptr<View>& content, bool animated = true);
  void hide(bool animated = true);
  bool isShowing() const { return window_ != nullptr; }

  bool tapOutsideToDismiss() const { return tapOutside_; }
  void setTapOutsideToDismiss(bool dismiss) { tapOutside_ = dismiss; }
  bool showsCloseButton() const { return showClose_; }
  void setShowsCloseButton(bool shows);
  // Runs after every dismissal.
  void setDismissHandler(std::function<void()> handler) { onDismiss_ = std::move(handler); }

  std::shared_ptr<Window> window() const { return window_; }
  std::shared_ptr<View> closeButton() const { return closeButton_; }

 private:
  ModalCardPresenter();
  void reset();
  std::shared_ptr<Window> window_;
  std::shared_ptr<View> container_;
  std::shared_ptr<View> closeButton_;
  bool tapOutside_ = true;
  bool showClose_ = true;
  std::function<void()> onDismiss_;
};

}  // namespace ui
