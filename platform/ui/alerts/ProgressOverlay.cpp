/*
 * Draws a dark rounded box over a view, with a spinner, a progress pie or text only, plus a title
 * and a details label. Static helpers add an overlay to a view or find and hide the ones already
 * on it. Show and hide both bump a generation counter, and a fade-out or a delayed hide acts only
 * if the counter has not moved since it started. Layout creates the labels and the spinner on
 * first use and places them in a box sized by boxFrame. Draw paints the box, and in determinate
 * mode the progress pie.
 */
#include "platform/ui/alerts/ProgressOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kIndicatorSide = 37;
constexpr double kPadding = 20;
// The box is never smaller than 100 points on a side.
constexpr double kMinimumBox = 100;

}  // namespace

// The overlay covers the view's whole bounds and resizes with it; it starts transparent until
// show.
ProgressOverlay::ProgressOverlay(const std::shared_ptr<View>& view) : View(view ? view->bounds() : Rect{}) {
  setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  setAlpha(0);
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showOn(const std::shared_ptr<View>& view, bool animated) {
  if (!view) return nullptr;
  auto overlay = std::make_shared<ProgressOverlay>(view);
  // Overlays made here take themselves off the view when hidden.
  overlay->setRemovesFromSuperviewOnHide(true);
  view->addSubview(overlay);
  overlay->show(animated);
  return overlay;
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::findOn(const std::shared_ptr<View>& view) {
  if (!view) return nullptr;
  const auto& subviews = view->subviews();
  // The search starts from the last subview, so the overlay added most recently is found first.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(*it)) return overlay;
  }
  return nullptr;
}

bool ProgressOverlay::hideFrom(const std::shared_ptr<View>& view, bool animated) {
  auto overlay = findOn(view);
  if (!overlay) return false;
  // A found overlay is made to remove itself, even if it was created to stay.
  overlay->setRemovesFromSuperviewOnHide(true);
  overlay->hide(animated);
  return true;
}

std::size_t ProgressOverlay::hideAllFrom(const std::shared_ptr<View>& view, bool animated) {
  std::size_t count = 0;
  if (!view) return count;
  // The copy is iterated because a hide without animation removes the overlay from the list while
  // the loop is still running.
  for (auto& subview : std::vector(view->subviews())) {
    if (auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(subview)) {
      overlay->setRemovesFromSuperviewOnHide(true);
      overlay->hide(animated);
      ++count;
    }
  }
  return count;
}

void ProgressOverlay::setMode(ProgressOverlayMode mode) {
  mode_ = mode;
  setNeedsLayout();
  setNeedsDisplay();
}

void ProgressOverlay::setLabelText(std::string text) {
  labelText_ = std::move(text);
  setNeedsLayout();
}

void ProgressOverlay::setDetailsLabelText(std::string text) {
  detailsText_ = std::move(text);
  setNeedsLayout();
}

void ProgressOverlay::setProgress(double progress) {
  // Progress is kept within 0 to 1: 1.3 becomes 1 and -0.2 becomes 0.
  progress_ = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressOverlay::show(bool animated) {
  shown_ = true;
  // Bumping the generation drops a pending fade-out completion and any delayed hide from before
  // this show.
  ++hideGeneration_;
  if (animated) {
    View::animate(kFadeDuration, [this] { setAlpha(1); });
  } else {
    View::performWithoutAnimation([this] { setAlpha(1); });
  }
  setNeedsLayout();
}

void ProgressOverlay::hide(bool animated) {
  shown_ = false;
  std::uint64_t generation = ++hideGeneration_;
  // The fade's animation lives on the overlay's own layer: holding the overlay from it would keep both alive
  // for good when the fade never ends (its screen went first).
  std::weak_ptr<ProgressOverlay> weakSelf = strongAs<ProgressOverlay>();
  // The completion does nothing if the overlay is gone or a show or hide came after it, so a quick
  // re-show survives an old fade.
  auto done = [weakSelf, generation](bool) {
    auto self = weakSelf.lock();
    if (!self || generation != self->hideGeneration_) return;
    if (self->spinner_) self->spinner_->stopAnimating();
    if (self->removeOnHide_) self->removeFromSuperview();
    if (auto completion = self->completion_) completion();
  };
  if (animated) {
    View::animate(
        kFadeDuration, [this] { setAlpha(0); }, done);
  } else {
    View::performWithoutAnimation([this] { setAlpha(0); });
    done(true);
  }
}

void ProgressOverlay::hide(bool animated, double delay) {
  std::weak_ptr<ProgressOverlay> weakSelf = strongAs<ProgressOverlay>();
  // The delayed hide remembers the generation without bumping it, so any show or hide in the
  // meantime cancels it.
  std::uint64_t generation = hideGeneration_;
  platform::RunLoop::main().postAfter(delay, [weakSelf, animated, generation] {
    auto self = weakSelf.lock();
    if (self && self->hideGeneration_ == generation) self->hide(animated);
  });
}

Rect ProgressOverlay::boxFrame() const {
  // Starts from the indicator's 37 points, or zero height in text-only mode.
  double width = kIndicatorSide, height = mode_ == ProgressOverlayMode::TextOnly ? 0 : kIndicatorSide;
  for (const auto& label : {label_, details_}) {
    if (!label || label->text().empty()) continue;
    // Labels wrap to the overlay's width less four paddings; they are measured only after layout
    // has created them.
    Size size = label->sizeThatFits({bounds().width() - 4 * kPadding, 0});
    width = std::max(width, size.width);
    // Each label after something else adds an 8-point gap: an indeterminate box with a 60 by 20
    // title is 37 + 20 + 8 = 65 high, plus 40 padding = 105, and max(100, 60 + 40) = 100 wide.
    height += size.height + (height > 0 ? 8 : 0);
  }
  width = std::max(kMinimumBox, width + 2 * kPadding);
  height = std::max(kMinimumBox, height + 2 * kPadding);
  Rect b = bounds();
  return {std::round(b.midX() - width / 2), std::round(b.midY() - height / 2), width, height};
}

void ProgressOverlay::layoutSubviews() {
  // Labels and the spinner are made on the first layout and reused after that; layout refreshes
  // their text each time.
  auto makeLabel = [&](std::shared_ptr<Label>& label, const Font& font) {
    if (label) return;
    label = std::make_shared<Label>();
    label->setFont(font);
    label->setTextColor(Color::whiteColor());
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    addSubview(label);
  };
  makeLabel(label_, Font::boldSystemFont(16));
  makeLabel(details_, Font::boldSystemFont(12));
  label_->setText(labelText_);
  details_->setText(detailsText_);
  if (!spinner_) {
    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    addSubview(spinner_);
  }
  // The spinner turns only in indeterminate mode while shown; in other modes it is stopped but
  // still placed.
  if (mode_ == ProgressOverlayMode::Indeterminate && shown_) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }

  Rect box = boxFrame();
  double y = box.minY() + kPadding;
  // Matches boxFrame: the spinner sits one padding below the box's top and the labels start 8
  // points under it, so the heights line up.
  if (mode_ != ProgressOverlayMode::TextOnly) {
    spinner_->setCenter({box.midX(), y + kIndicatorSide / 2});
    y += kIndicatorSide + 8;
  }
  for (const auto& label : {label_, details_}) {
    // An empty label gets a zero frame and adds no gap.
    Size size = label->text().empty() ? Size{} : label->sizeThatFits({bounds().width() - 4 * kPadding, 0});
    label->setFrame({box.midX() - size.width / 2, y, size.width, size.height});
    if (size.height > 0) y += size.height + 8;
  }
}

void ProgressOverlay::draw(GraphicsContext& context, const Rect&) {
  Rect box = boxFrame();
  context.beginPath();
  context.addRoundedRect(box, 10);
  context.setFillColor(Color::withWhite(0, 0.8));
  context.fillPath();
  // The ring and pie appear only in determinate mode, in the spot the spinner takes in the layout.
  if (mode_ != ProgressOverlayMode::Determinate) return;
  Rect pie{box.midX() - kIndicatorSide / 2, box.minY() + kPadding, kIndicatorSide, kIndicatorSide};
  context.setStrokeColor(Color::whiteColor());
  context.setLineWidth(2);
  context.strokeEllipse(pie.insetBy(1, 1));
  // Zero progress shows only the empty ring.
  if (progress_ <= 0) return;
  Point center = pie.center();
  double start = -std::numbers::pi / 2;
  context.beginPath();
  context.moveTo(center);
  // The sector starts at angle -π/2 and spans progress × 2π, so 0.25 fills a quarter, with a
  // radius of 14.5 inside the ring.
  context.addArc(center, kIndicatorSide / 2 - 4, start, start + progress_ * 2 * std::numbers::pi, true);
  context.closePath();
  context.setFillColor(Color::whiteColor());
  context.fillPath();
}

}  // namespace ui
