/*
 * Builds and runs the welcome card. A show request is queued to the main loop and dropped if a
 * hide happened in between or the presenter has gone. When it runs, it builds a new window whose
 * controller view carries the dimming gradient, with a container centred over it that holds the
 * close button, a growing line and the content. The animated entry fades the container in and
 * springs it, then grows the line, then reveals the content. A tap on the dimming posts a
 * notification that the presenter observes only while a card is up, and every dismissal goes
 * through cleanupCard.
 */
#include "measure/modal/ModalixCard.h"

#include <cmath>

#include "common/notifications/MeasureNotifications.h"
#include "measure/modal/ModalixCardGeometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr ui::Autoresizing kFlexibleSize = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
constexpr ui::Autoresizing kFlexibleMargins =
    ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
    ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleBottomMargin;
// The container starts at 40% of its size, swells to 110%, then settles at 100%.
constexpr double kStartScale = 0.4;
constexpr double kOvershootScale = 1.1;

}  // namespace

// --- Views ------------------------------------------------------------------------------------------------

ModalixGradientViewCard::ModalixGradientViewCard(const ui::Rect& frame) : View(frame) {
  setAutoresizingMask(kFlexibleSize);
  // The dimming only posts; whether the tap dismisses is decided by the presenter in
  // tapCloseActionCard.
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {
    platform::NotificationCenter::defaultCenter().post(kModalixGradientViewTappedCardNotification);
  }));
}

void ModalixGradientViewCard::draw(ui::GraphicsContext& context, const ui::Rect& bounds) {
  context.save();
  // The centre is rounded to whole points; the gradient reaches from radius 0 there to the longer
  // side, e.g. 568 on a 320 x 568 view, which is past the corners (about 326 away).
  const ui::Point center{std::round(bounds.midX()), std::round(bounds.midY())};
  context.drawRadialGradient({{0.0, ui::Color{0, 0, 0, 0.3}}, {1.0, ui::Color{0, 0, 0, 0.8}}}, center, 0,
                             center, std::max(bounds.width(), bounds.height()), true);
  context.restore();
}

void ModalixViewControllerCard::loadView() {
  auto plain = std::make_shared<ui::View>(ui::Screen::bounds());
  plain->setBackgroundColor(ui::Color::clearColor());
  plain->setAutoresizingMask(kFlexibleSize);
  auto dimming = std::make_shared<ModalixGradientViewCard>(plain->bounds());
  // Index 0 keeps the dimming beneath the container that show adds later.
  plain->insertSubview(dimming, 0);
  styleViewCard_ = dimming;
  setView(plain);
}

ModalixContainerViewCard::ModalixContainerViewCard(const ui::Rect& frame) : View(frame) {
  setAutoresizingMask(kFlexibleMargins);
  // Rasterizes at screen scale so the container stays sharp while it is rasterized during the
  // scale animation.
  layer().setRasterizationScale(ui::Screen::scale());
}

ModalixCloseButtonCard::ModalixCloseButtonCard()
    : Button(ui::ButtonType::Custom, modalixCloseButtonFrame(ui::Screen::isShortPhone())) {
  setBackgroundImage(closeImage());
}

ui::ImagePtr ModalixCloseButtonCard::closeImage() {
  // Kept in a process value, so the canvas is drawn only on the first call and later calls return
  // the same picture.
  static platform::ProcessValue<ui::ImagePtr> kept;
  ui::ImagePtr& image = kept.get();
  if (image) return image;
  ui::ImageContext canvas({30, 30}, false);
  ui::GraphicsContext& g = canvas.graphics();
  // A 24-point disc centred at (16, 15) in a 30-point canvas, leaving room for the ring's shadow
  // one point below.
  const ui::Rect circle{4, 3, 24, 24};
  g.save();
  g.beginPath();
  g.addEllipse(circle);
  g.clipToPath();
  // The gradient runs from the disc's top (y 3) to its bottom (y 27), dark grey to near black.
  g.drawLinearGradient({{0.0, ui::Color{0.21, 0.21, 0.21, 0.9}}, {1.0, ui::Color{0.03, 0.03, 0.03, 0.9}}},
                       {16, 3}, {16, 27});
  g.restore();
  g.save();
  g.setShadow({0, 1}, 3.0, ui::Color::blackColor());
  g.setStrokeColor(ui::Color::whiteColor());
  g.setLineWidth(2.0);
  g.strokeEllipse(circle);
  g.restore();
  g.save();
  g.setShadow({0, 1}, 0, ui::Color::blackColor());
  g.setFillColor(ui::Color::whiteColor());
  // Twelve corners of a cross centred on the disc's centre (16, 15), with its arms running
  // diagonally.
  const ui::Point cross[] = {{22.36, 11.46}, {18.83, 15},    {22.36, 18.54}, {19.54, 21.36},
                             {16, 17.83},    {12.46, 21.36}, {9.64, 18.54},  {13.17, 15},
                             {9.64, 11.46},  {12.46, 8.64},  {16, 12.17},    {19.54, 8.64}};
  g.beginPath();
  g.moveTo(cross[0]);
  for (std::size_t i = 1; i < std::size(cross); ++i) g.lineTo(cross[i]);
  g.closePath();
  g.fillPath();
  g.restore();
  image = canvas.makeImage();
  return image;
}

// --- The presenter ----------------------------------------------------------------------------------------

ModalixCard& ModalixCard::sharedInstanceCard() {
  static platform::ProcessValue<ModalixCard> presenter;
  return presenter.get();
}

void ModalixCard::setShowCloseButtonCard(bool show) {
  // An unchanged value returns early; a change also updates the button of a card that is already
  // up.
  if (show == showCloseButtonCard_) return;
  showCloseButtonCard_ = show;
  if (auto button = closeButtonCard()) button->setHidden(!show);
}

void ModalixCard::showWithContentViewCard(std::shared_ptr<ui::View> content, bool animated) {
  if (!content) return;
  platform::Liveness alive = lifetime_.liveness();
  // hides is copied now, so a cleanupCard before the queued block runs bumps hides_ and the show
  // is dropped; alive keeps the block from touching a destroyed presenter.
  platform::dispatchMain([this, alive, content = std::move(content), animated, hides = hides_] {
    if (alive.expired() || hides != hides_) return;
    show(content, animated);
  });
}

void ModalixCard::show(const std::shared_ptr<ui::View>& content, bool animated) {
  // One card at a time: while a window is up, a new show is ignored rather than replacing it.
  if (windowCard_) return;
  auto window = std::make_shared<ui::Window>(ui::Screen::bounds());
  window->setAutoresizingMask(kFlexibleSize);
  window->setWindowLevel(ui::kWindowLevelAlert);
  auto controller = std::make_shared<ModalixViewControllerCard>();
  window->setRootViewController(controller);
  viewControllerCard_ = controller;

  // Worked example: content of 286 x 400 in a 320 x 568 window gives a 320 x 434 container at (0,
  // 67), with the content 17 points in from its top-left.
  const ui::Size contentSize = content->bounds().size;
  auto container =
      std::make_shared<ModalixContainerViewCard>(modalixContainerFrame(contentSize, window->bounds()));
  containerViewCard_ = container;
  content->setFrame({kModalixCardMargin, kModalixCardMargin, contentSize.width, contentSize.height});
  controller->view()->addSubview(container);
  // Stays hidden until the entry animation's last step reveals it.
  content->setHidden(true);

  auto close = std::make_shared<ModalixCloseButtonCard>();
  close->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { closeActionCard(); });
  close->setHidden(!showCloseButtonCard_);
  close->setImage(ui::Image::named("叉@2x.png"));
  container->addSubview(close);
  closeButtonCard_ = close;

  // Registered for each card with the presenter's liveness and removed in cleanupCard, so taps on
  // the dimming reach tapCloseActionCard only while a card is up.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kModalixGradientViewTappedCardNotification,
      [this](const platform::Notification&) { tapCloseActionCard(); }, nullptr, lifetime_.liveness());

  const bool shortScreen = ui::Screen::isShortPhone();
  // Starts at zero height; the entry animation stretches it to its end frame before the content
  // appears.
  tempLabel_ = std::make_shared<ui::Label>(modalixLineStartFrame(shortScreen));
  tempLabel_->setBackgroundColor(ui::Color::whiteColor());
  container->addSubview(tempLabel_);

  container->addSubview(content);
  // windowCard_ is the only strong hold on the window here; the controller, container and button
  // are held weakly and last as long as the window's view tree.
  windowCard_ = window;
  window->setHidden(false);
  if (animated) animateIn(content);
}

void ModalixCard::animateIn(const std::shared_ptr<ui::View>& content) {
  auto container = containerViewCard();
  auto controller = viewControllerCard_.lock();
  auto dimming = controller ? controller->styleViewCard() : nullptr;
  // Without both views there is nothing to animate, and the content is left as it is.
  if (!container || !dimming) return;
  // Sets the starting state immediately, so the first frame does not flash the full-size card.
  ui::View::performWithoutAnimation([&] {
    dimming->setAlpha(0);
    container->setAlpha(0);
    container->setTransform(ui::AffineTransform::scale(kStartScale, kStartScale));
  });
  // Rasterized only while scaled, and turned off again once the transform is back to identity.
  container->layer().setShouldRasterize(true);
  ui::View::animate(0.0, [dimming] { dimming->setAlpha(1); });
  std::weak_ptr<ui::View> line = tempLabel_;
  std::weak_ptr<ui::View> shown = content;
  std::weak_ptr<ui::View> card = container;
  const ui::Rect grown = modalixLineEndFrame(ui::Screen::isShortPhone());
  ui::View::animate(
      0.0,
      [container] {
        container->setAlpha(1);
        container->setTransform(ui::AffineTransform::scale(kOvershootScale, kOvershootScale));
      },
      [card, line, shown, grown](bool) {
        ui::View::animate(
            0.0,
            [card] {
              if (auto container = card.lock()) container->setTransform(ui::AffineTransform::identity());
            },
            [card, line, shown, grown](bool) {
              if (auto container = card.lock()) container->layer().setShouldRasterize(false);
              ui::View::animate(
                  kModalixLineGrowSeconds,
                  [line, grown] {
                    if (auto grows = line.lock()) grows->setFrame(grown);
                  },
                  [shown](bool) {
                    if (auto content = shown.lock()) content->setHidden(false);
                  });
            });
      });
}

// The animated flag is not consulted; every hide goes straight to cleanupCard.
void ModalixCard::hideAnimatedCard(bool) {
  cleanupCard();
}

void ModalixCard::closeActionCard() {
  hideAnimatedCard(animateWhenDismissedCard_);
}

void ModalixCard::tapCloseActionCard() {
  // Taps on the dimming are ignored while tapOutsideToDismissCard_ is false, whereas the close
  // button always hides.
  if (tapOutsideToDismissCard_) hideAnimatedCard(animateWhenDismissedCard_);
}

void ModalixCard::cleanupCard() {
  // Bumping hides_ first cancels any show still queued.
  ++hides_;
  platform::NotificationCenter::defaultCenter().post(kRemoveWelecomePageNotification);
  // Drops the tap observer; the next show registers it again.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (auto controller = viewControllerCard_.lock())
    if (auto dimming = controller->styleViewCard()) dimming->setAlpha(0);
  if (auto container = containerViewCard()) container->removeFromSuperview();
  if (windowCard_) windowCard_->setHidden(true);
  // Clearing windowCard_ releases the window along with its weakly held pieces, and lets the next
  // show through the single-card check.
  windowCard_ = nullptr;
  tempLabel_ = nullptr;
}
