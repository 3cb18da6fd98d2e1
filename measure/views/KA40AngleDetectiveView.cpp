/*
 * Builds the gauge once at creation, only if the dial picture loads. A base view, offset upward
 * before iOS 7, holds the dial and the hand. rotateHandWithAngle turns the hand and then adds or
 * removes the Continue button. startMeasureButton_ and shrinking_ carry the button's state across
 * the asynchronous shrink, so repeated calls neither add a second button nor start a second
 * shrink.
 */
#include "measure/views/KA40AngleDetectiveView.h"

#include <cmath>

#include "common/shell/NXCommSystemInfo.h"
#include "measure/views/BundlePicture.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr double kBeforeIOS7Offset = -20;
// The hand's pivot on the dial: x 102, y 193 plus the hand's height.
constexpr double kPivotX = 102;
constexpr double kHandTop = 193;
// The anchor is a fraction of the hand's own size, and the rotation turns the hand about this
// point.
constexpr ui::Point kHandAnchor{0.1, 0.95};
// The hand's picture points 7 degrees clockwise of an angle of 0.
constexpr float kHandPictureDegrees = 7;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kHiddenScale = 0.1;

}  // namespace

std::shared_ptr<KA40AngleDetectiveView> KA40AngleDetectiveView::make(const ui::Rect& frame) {
  std::shared_ptr<KA40AngleDetectiveView> gauge(new KA40AngleDetectiveView(frame));
  // Without the dial, baseView_ stays null, so loadStartMeasureButton always returns false.
  if (ui::ImagePtr dial = ui::Image::named("KA40-AngleDetective-bg.png")) gauge->build(dial);
  return gauge;
}

void KA40AngleDetectiveView::build(const ui::ImagePtr& dial) {
  const ui::Size size = halfPixelSize(dial);
  const double top = NXCommSystemInfo::isiOS7Version() ? 0 : kBeforeIOS7Offset;
  baseView_ = std::make_shared<ui::View>(ui::Rect{{0, top}, size});
  addSubview(baseView_);

  angleBackgroundImageView_ = std::make_shared<ui::ImageView>(dial);
  angleBackgroundImageView_->setFrame({{0, 0}, size});
  baseView_->addSubview(angleBackgroundImageView_);

  ui::ImagePtr hand = ui::Image::named("KA40-AngleDetective-hand2.png");
  const ui::Size handSize = halfPixelSize(hand);
  handImageView_ = std::make_shared<ui::ImageView>(hand);
  handImageView_->setFrame(
      {kPivotX - handSize.width / 2, kHandTop + handSize.height / 2, handSize.width, handSize.height});
  handImageView_->layer().setAnchorPoint(kHandAnchor);
  baseView_->addSubview(handImageView_);
}

bool KA40AngleDetectiveView::rotateHandWithAngle(float angle) {
  if (handImageView_) {
    const float turned = angle + kHandPictureDegrees;
    // The angle is offset by 7 and negated before it becomes radians. For example, 20 becomes 27
    // degrees, a rotation of about −0.4712.
    handImageView_->setTransform(ui::AffineTransform::rotation(-kRadiansPerDegree * turned));
  }
  // Both bounds are inclusive, so 10 and 30 show the button while 9.9 removes it.
  if (angle >= kLowestAngle && angle <= kHighestAngle) return loadStartMeasureButton();
  removeStartMeasureButton();
  return false;
}

bool KA40AngleDetectiveView::loadStartMeasureButton() {
  // The field is cleared only in the shrink's completion, so a button that is still shrinking
  // blocks a new one.
  if (startMeasureButton_ || !baseView_) return false;
  ui::ImagePtr background = ui::Image::named("KA40-AngleDetective-button.png");
  auto button =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{{0, 0}, halfPixelSize(background)});
  button->setBackgroundImage(background);
  button->setTitle(platform::localized("Continue"));
  button->titleLabel()->setFont(ui::Font::named("HelveticaNeue-Light", 21));
  button->setTitleColor(ui::Color::whiteColor());
  const ui::Rect base = baseView_->bounds();
  button->setCenter({base.width() / 2, base.height() / 2});
  // The button starts at a tenth of its size and grows to full size over 0.5 seconds.
  button->setTransform(ui::AffineTransform::scale(kHiddenScale, kHiddenScale));
  baseView_->addSubview(button);
  startMeasureButton_ = button;
  ui::View::animate(kButtonSeconds, [button] { button->setTransform(ui::AffineTransform::identity()); });
  return true;
}

void KA40AngleDetectiveView::removeStartMeasureButton() {
  // While a shrink is under way, later out-of-range angles do nothing.
  if (!startMeasureButton_ || shrinking_) return;
  shrinking_ = true;
  std::shared_ptr<ui::Button> button = startMeasureButton_;
  // The completion holds the gauge weakly so a pending animation does not keep it alive. It holds
  // the button strongly so the button is removed from its superview even if the gauge is gone.
  auto weak = weakAs<KA40AngleDetectiveView>();
  ui::View::animate(
      kButtonSeconds,
      [button] { button->setTransform(ui::AffineTransform::scale(kHiddenScale, kHiddenScale)); },
      [weak, button](bool) {
        button->removeFromSuperview();
        auto gauge = weak.lock();
        // The field is cleared only if it still holds the button this shrink started with.
        if (!gauge || gauge->startMeasureButton_ != button) return;
        gauge->startMeasureButton_.reset();
        gauge->shrinking_ = false;
      });
}
