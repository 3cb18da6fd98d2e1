// The panel's measuring animation: the pressure column with its value bubble, the pulse wave under the
// heart, and the changes between idle, measuring and result.

#include <algorithm>

#include "measure/triple/NXBPMeasureTestView.h"
#include "measure/views/BundlePicture.h"
#include "measure/views/NXBlood_WaveLine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

// The wave background and the column are shifted by layout_.y. The heart is not, because it sits
// inside the wave background and uses that view's coordinates.
constexpr ui::Point kWaveBackgroundOrigin{50, 113};
constexpr ui::Point kHeartOrigin{200, 20};
constexpr ui::Point kColumnOrigin{15, 113};
constexpr ui::Rect kPressureLabelFrame{4, 12, 30, 15};
// A batch whose pluse equals kHeartbeat scales the heart to 1.5; any other value puts it back to
// 1.0, which makes it beat.
constexpr double kHeartbeatScale = 1.5;
constexpr int kHeartbeat = 1;
// The delayed start-button recovery is registered under this name and this panel, so
// recovermeasureView can cancel it.
constexpr char kRecoverStartButton[] = "recovrStartButton";

// The red of the wave is not a multiple of 1/255.
const ui::Color kWaveColour{0.884, 84 / 255.0, 40 / 255.0, 1};

}  // namespace

// This runs again during recovery, so it makes every animation view anew and empties the sample
// buffer.
void NXBPMeasureTestView::loadMeasureAnimating() {
  const double y = layout_.y;
  waveImageView_ =
      bundlePictureView(layout_.waveBackgroundImage, {kWaveBackgroundOrigin.x, kWaveBackgroundOrigin.y + y});
  heartImageview_ = bundlePictureView("waveBPheart_1.png", kHeartOrigin);
  pressureBackgroundImageView_ =
      bundlePictureView(layout_.columnImage, {kColumnOrigin.x, kColumnOrigin.y + y});
  // The fill starts empty under the bubble; both ride up with the pressure.
  pressureImageView_ = bundlePictureView("waveBPnewBlueBackground.png", {});
  pressureImageView_->setFrame(restingFillFrame(layout_));
  pressureLabelImageView_ = bundlePictureView("waveBPpressurelabel.png", {});
  pressureLabelImageView_->setFrame(pressureBubbleFrame(layout_, 0));
  pressureLabel_ = std::make_shared<ui::Label>(kPressureLabelFrame);
  pressureLabel_->setTextColor(ui::Color::whiteColor());
  pressureLabel_->setFont(ui::Font::boldSystemFont(16));
  pressureLabel_->setTextAlignment(ui::TextAlignment::Center);
  pressureLabel_->setAdjustsFontSizeToFitWidth(true);
  // The heart is not in animationViews, so it is cleared separately.
  for (const auto& view : animationViews()) view->setBackgroundColor(ui::Color::clearColor());
  heartImageview_->setBackgroundColor(ui::Color::clearColor());

  addSubview(waveImageView_);
  addSubview(pressureBackgroundImageView_);
  addSubview(pressureImageView_);
  addSubview(pressureLabelImageView_);
  // The heart and the wave line sit inside the wave background, and the value sits inside the
  // bubble, so fading or moving a parent carries them along.
  waveImageView_->addSubview(heartImageview_);
  pressureLabelImageView_->addSubview(pressureLabel_);

  activeWaveLine_ = std::make_shared<NXBlood_WaveLine>(layout_.waveLine);
  activeWaveLine_->setBackgroundColor(ui::Color::clearColor());
  activeWaveLine_->setFlag(1);
  activeWaveLine_->setWidthfloat(3.0f);
  activeWaveLine_->setMinValue(0);
  // Samples from 0 to 125 span the line's height.
  activeWaveLine_->setMaxValue(125);
  // The line shows the same 70 samples that dataWithOutHeart keeps at most.
  activeWaveLine_->setShowNum(static_cast<int>(kWaveSamples));
  activeWaveLine_->setCurrentColor(kWaveColour);
  waveImageView_->addSubview(activeWaveLine_);
  activeLineArray_.clear();
  activeLineArray_.reserve(kWaveSamples);
  // Everything stays hidden until startMeasureAnimating.
  setAnimationAlpha(0);
}

// These five views fade together; the heart and the wave line follow the wave background as its
// subviews.
std::vector<std::shared_ptr<ui::View>> NXBPMeasureTestView::animationViews() const {
  return {waveImageView_, pressureBackgroundImageView_, pressureImageView_, pressureLabelImageView_,
          pressureLabel_};
}

void NXBPMeasureTestView::setAnimationAlpha(double alpha) {
  for (const auto& view : animationViews())
    if (view) view->setAlpha(alpha);
}

void NXBPMeasureTestView::startMeasureAnimating() {
  startButton_->setAlpha(0);
  startButton_->setUserInteractionEnabled(false);
  stopButton_->setAlpha(1);
  stopLabel_->setAlpha(1);
  setAnimationAlpha(1);
  controlView_->setAlpha(0);
}

void NXBPMeasureTestView::dataOfPressure(const platform::Array& pressures) {
  if (pressures.empty()) return;
  // Only the first element counts, as an integer: 148 moves the fill and the bubble to 148 and
  // labels it "148".
  const int pressure = static_cast<int>(pressures.front().integerValue());
  pressureImageView_->setFrame(pressureFillFrame(layout_, pressure));
  pressureLabelImageView_->setFrame(pressureBubbleFrame(layout_, pressure));
  pressureLabel_->setText(std::to_string(pressure));
}

void NXBPMeasureTestView::dataWithOutHeart(const platform::Array& samples, unsigned pluse) {
  for (const platform::Value& sample : samples) {
    // The buffer is a sliding window. With 70 samples held, a batch of 3 drops the 3 oldest and
    // the size stays 70.
    if (activeLineArray_.size() >= kWaveSamples) activeLineArray_.erase(activeLineArray_.begin());
    activeLineArray_.push_back(sample.doubleValue());
  }
  activeWaveLine_->setSourceDataArray(activeLineArray_);
  activeWaveLine_->setNeedsDisplay();
  const double scale = pluse == kHeartbeat ? kHeartbeatScale : 1.0;
  heartImageview_->setTransform(ui::AffineTransform::scale(scale, scale));
}

// The animation views stay visible with their last values.
void NXBPMeasureTestView::didReceivedResult() {
  stopButton_->setAlpha(0);
  stopLabel_->setAlpha(0);
  startButton_->setAlpha(0);
  scheduleStartButton(kResultRestSeconds);
}

void NXBPMeasureTestView::scheduleStartButton(double delay) {
  // The call is tied to a weak reference to the panel and registered under kRecoverStartButton, so
  // cancelPerforms(this) can drop it.
  platform::RunLoop::main().perform(
      this, kRecoverStartButton, {}, delay, [this](const platform::Value&) { recovrStartButton(); },
      weak_from_this());
}

void NXBPMeasureTestView::recovrStartButton() {
  startButton_->setUserInteractionEnabled(true);
}

void NXBPMeasureTestView::clearWaveLine() {
  activeWaveLine_->setSourceDataArray({});
  activeWaveLine_->setNeedsDisplay();
}

void NXBPMeasureTestView::recovermeasureView() {
  // The completion captures the panel weakly, so no recovery delay is scheduled for a panel that
  // is gone.
  auto weak = weakAs<NXBPMeasureTestView>();
  ui::View::animate(
      0,
      [this] {
        stopButton_->setAlpha(0);
        stopLabel_->setAlpha(0);
        startButton_->setAlpha(1);
        setAnimationAlpha(0);
        controlView_->setAlpha(1);
        activeLineArray_.clear();
        clearWaveLine();
        // The old views leave before loadMeasureAnimating makes new ones; otherwise copies would
        // stack. The wave line leaves with its parent.
        for (const auto& view : animationViews()) view->removeFromSuperview();
        loadMeasureAnimating();
        // This cancels a pending 1.0 s enabling from didReceivedResult, so only the 2.0 s one
        // scheduled in the completion enables the button.
        platform::RunLoop::main().cancelPerforms(this);
      },
      [weak](bool) {
        if (auto view = weak.lock()) view->scheduleStartButton(kRecoveryRestSeconds);
      });
}

void NXBPMeasureTestView::changeThirdMeasureView() {
  // The column, bubble and label go back to rest, as at load. activeLineArray_ is kept.
  pressureImageView_->setFrame(restingFillFrame(layout_));
  pressureLabelImageView_->setFrame(pressureBubbleFrame(layout_, 0));
  pressureLabel_->setText("0");
  clearWaveLine();
}
