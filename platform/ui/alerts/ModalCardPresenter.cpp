/*
 * Keeps at most one card on screen, in a fresh alert-level window holding a dimming view, a
 * centred container with the content and a close button. Both the dimming tap and the close button
 * call hide. Hide clears the members at once and hides the window after the fade, then runs the
 * dismiss handler. A process reset drops the window and restores the default settings.
 */
#include "platform/ui/alerts/ModalCardPresenter.h"

#include <cmath>

#include "platform/foundation/ProcessReset.h"
#include "platform/ui/alerts/PromptLayout.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/views/Control.h"

namespace ui {
namespace {

constexpr double kCloseSide = 30;

// A dark disc with a white ring and a white cross.
class CloseButton : public Control {
 public:
  CloseButton() : Control(Rect(0, 0, kCloseSide, kCloseSide)) {}
  void draw(GraphicsContext& context, const Rect& bounds) override {
    // With the 30-point side the disc is 24 across, and each arm is 0.22 of that, 5.28, so the
    // cross spans about 10.6 points.
    Rect disc = bounds.insetBy(3, 3);
    context.setFillColor(Color::withWhite(0.12, 0.9));
    context.fillEllipse(disc);
    context.setStrokeColor(Color::whiteColor());
    context.setLineWidth(2);
    context.strokeEllipse(disc);
    context.setLineCap(LineCap::Round);
    double arm = disc.width() * 0.22;
    Point c = disc.center();
    context.beginPath();
    context.moveTo({c.x - arm, c.y - arm});
    context.lineTo({c.x + arm, c.y + arm});
    context.moveTo({c.x + arm, c.y - arm});
    context.lineTo({c.x - arm, c.y + arm});
    context.strokePath();
  }
};

}  // namespace

ModalCardPresenter& ModalCardPresenter::shared() {
  static ModalCardPresenter presenter;
  return presenter;
}

ModalCardPresenter::ModalCardPresenter() {
  // The reset lambda captures this, which is the function-local static returned by shared().
  platform::registerProcessReset([this] { reset(); });
}

void ModalCardPresenter::reset() {
  window_.reset();
  container_.reset();
  closeButton_.reset();
  tapOutside_ = true;
  showClose_ = true;
  onDismiss_ = nullptr;
}

void ModalCardPresenter::setShowsCloseButton(bool shows) {
  showClose_ = shows;
  // The setting is also kept in showClose_, so a card shown later picks it up.
  if (closeButton_) closeButton_->setHidden(!shows);
}

void ModalCardPresenter::show(const std::shared_ptr<View>& content, bool animated) {
  if (!content) return;
  // Every show makes its own window; the one held before is dropped from window_ below.
  auto window = std::make_shared<Window>();
  window->setWindowLevel(kWindowLevelAlert);
  Rect bounds = window->bounds();

  auto dimming = makeDimmingView(bounds);
  // tapOutside_ is read when the tap happens, not when the card is shown, so changing it while a
  // card is up takes effect at once.
  dimming->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
    if (tapOutside_) hide(true);
  }));
  window->addSubview(dimming);

  Size size = content->bounds().size;
  // Centred on whole points: in 320 by 480 bounds, content 300 by 201 is placed at x = round(160 -
  // 150) = 10, y = round(240 - 100.5) = 140.
  auto container =
      std::make_shared<View>(Rect(std::round(bounds.midX() - size.width / 2),
                                  std::round(bounds.midY() - size.height / 2), size.width, size.height));
  // All four margins flex, so the card stays centred when the window resizes, at its own size.
  container->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin |
                                 Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
  content->setFrame({0, 0, size.width, size.height});
  container->addSubview(content);
  window->addSubview(container);

  auto close = std::make_shared<CloseButton>();
  // The button's centre sits 4 points inside the card's top right corner, so most of the 30-point
  // button overhangs the card.
  close->setCenter({container->frame().maxX() - 4, container->frame().minY() + 4});
  close->setHidden(!showClose_);
  close->addAction(ControlEvent::TouchUpInside, [this](Control&) { hide(true); });
  window->addSubview(close);

  window_ = window;
  container_ = container;
  closeButton_ = close;
  window->setHidden(false);
  if (!animated) return;
  // The starting state is set without animation, so the animate block below runs from invisible at
  // 0.8 scale to the card's normal look.
  View::performWithoutAnimation([&] {
    dimming->setAlpha(0);
    container->setAlpha(0);
    container->setTransform(AffineTransform::scale(0.8, 0.8));
  });
  View::animate(kAnimationDuration, [dimming, container] {
    dimming->setAlpha(1);
    container->setAlpha(1);
    container->setTransform(AffineTransform::identity());
  });
}

void ModalCardPresenter::hide(bool animated) {
  if (!window_) return;
  // The members are emptied before any fade, so isShowing is false at once and a second hide
  // returns on the check above.
  auto window = std::move(window_);
  auto container = std::move(container_);
  closeButton_.reset();
  // The window is held by the completion, so it stays on screen until the fade ends and only then
  // is hidden.
  auto finish = [this, window](bool) {
    window->setHidden(true);
    // The handler is copied before it is called, so it may replace itself with setDismissHandler
    // while it runs.
    if (auto handler = onDismiss_) handler();
  };
  if (!animated) return finish(true);
  View::animate(
      kAnimationDuration, [window] { window->setAlpha(0); }, finish);
}

}  // namespace ui
