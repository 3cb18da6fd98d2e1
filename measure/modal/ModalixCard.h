#pragma once
// The welcome card's presenter: it puts a content view into a card window of its own over a dimmed screen,
// shows the content only after a thin line has grown for 0.5 s under the close button, and takes the card
// away at once when the close button, a tap on the dimmed area (when allowed) or hideCard ends it. Every
// dismissal posts "RemoveWelecomePage". One card at a time: a show while a card is up is ignored, and a
// hide before a queued show cancels that show. Main thread only.

#include <memory>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/View.h"

namespace ui {
class Label;
class Window;
}  // namespace ui

inline constexpr char kModalixGradientViewTappedCardNotification[] = "ModalixGradientViewTappedCard";

// The dimming: a radial gradient from black at 0.3 in the middle to black at 0.8 at the far edge; a touch
// that ends on it posts "ModalixGradientViewTappedCard".
class ModalixGradientViewCard : public ui::View {
 public:
  explicit ModalixGradientViewCard(const ui::Rect& frame);
  void draw(ui::GraphicsContext& context, const ui::Rect& bounds) override;
};

class ModalixViewControllerCard : public ui::ViewController {
 public:
  void loadView() override;
  std::shared_ptr<ModalixGradientViewCard> styleViewCard() const { return styleViewCard_.lock(); }

 private:
  std::weak_ptr<ModalixGradientViewCard> styleViewCard_;
};

// The card around the content; its style (rounded, clear, unbordered) shows nothing of its own.
class ModalixContainerViewCard : public ui::View {
 public:
  explicit ModalixContainerViewCard(const ui::Rect& frame);
};

// A dark disc with a white ring and cross, drawn once for the process.
class ModalixCloseButtonCard : public ui::Button {
 public:
  ModalixCloseButtonCard();
  static ui::ImagePtr closeImage();
};

class ModalixCard {
 public:
  static ModalixCard& sharedInstanceCard();

  // Queued on the main queue; the content keeps its size and moves into the card.
  void showWithContentViewCard(std::shared_ptr<ui::View> content, bool animated = true);
  void hideCard() { hideAnimatedCard(true); }
  void hideAnimatedCard(bool animated);
  void closeActionCard();
  void tapCloseActionCard();
  void cleanupCard();

  bool tapOutsideToDismissCard() const { return tapOutsideToDismissCard_; }
  void setTapOutsideToDismissCard(bool dismiss) { tapOutsideToDismissCard_ = dismiss; }
  bool animateWhenDismissedCard() const { return animateWhenDismissedCard_; }
  void setAnimateWhenDismissedCard(bool animate) { animateWhenDismissedCard_ = animate; }
  bool showCloseButtonCard() const { return showCloseButtonCard_; }
  void setShowCloseButtonCard(bool show);

  const std::shared_ptr<ui::Window>& windowCard() const { return windowCard_; }
  std::shared_ptr<ModalixContainerViewCard> containerViewCard() const { return containerViewCard_.lock(); }
  std::shared_ptr<ModalixCloseButtonCard> closeButtonCard() const { return closeButtonCard_.lock(); }
  const std::shared_ptr<ui::Label>& tempLabel() const { return tempLabel_; }

 private:
  void show(const std::shared_ptr<ui::View>& content, bool animated);
  void animateIn(const std::shared_ptr<ui::View>& content);

  std::shared_ptr<ui::Window> windowCard_;
  std::weak_ptr<ModalixViewControllerCard> viewControllerCard_;
  std::weak_ptr<ModalixContainerViewCard> containerViewCard_;
  std::weak_ptr<ModalixCloseButtonCard> closeButtonCard_;
  std::shared_ptr<ui::Label> tempLabel_;
  bool tapOutsideToDismissCard_ = true;
  bool animateWhenDismissedCard_ = true;
  bool showCloseButtonCard_ = true;
  // Counts hides, so that a show queued before one does not run.
  unsigned hides_ = 0;
  platform::Lifetime lifetime_;
};
