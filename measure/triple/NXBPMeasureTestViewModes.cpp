// The panel's single/series switch, the interval panel of a series, and the check whether a series
// measurement may start now.

#include "common/notifications/TripleMeasureNotifications.h"
#include "measure/triple/NXBPMeasureTestView.h"
#include "measure/triple/ThirdMeasureCheck.h"
#include "measure/windows/NXBPCommomMethodObject.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/model/BPMeasureResult.h"

namespace {

// The mode bar starts at the same y as whiteView_, 63, and is 55 tall.
constexpr double kModeBarTop = 63;
constexpr double kModeBarHeight = 55;
constexpr ui::Size kSegmentFrameSize{290, 40};
constexpr double kSegmentFrameTop = 7.5;
// The two 140-wide segments sit inside the 290-wide frame, one from x 4 to 144 and the other from
// 146 to 286, with 2 points between them.
constexpr ui::Rect kSingleSegment{4, 4, 140, 32};
constexpr ui::Rect kTripleSegment{146, 4, 140, 32};
constexpr double kSegmentCornerRadius = 5;

const ui::Color kChosenTitle = ui::Color::rgb(72, 160, 220);
const ui::Color kOtherTitle = ui::Color::rgb(153, 153, 153);
const ui::Color kPanelText = ui::Color::rgb(51, 51, 51);

std::shared_ptr<ui::Button> segment(const ui::Rect& frame, const std::string& title) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
  button->setTitle(platform::localized(title));
  button->layer().setCornerRadius(kSegmentCornerRadius);
  button->titleLabel()->setFont(ui::Font::named("HelveticaNeue", 15));
  return button;
}

// One label of the interval panel in the panel's common style.
struct PanelLabel {
  ui::Rect frame;
  const char* text;
  bool blue;
  bool leftAligned;
  bool largerFont;
};

// The count label is kept as timesLabel_; it is blue, left-aligned and the larger size.
constexpr PanelLabel kTimes{{50, 70, 30, 15}, "1ST", true, true, true};
// These captions are fixed text, including the interval of 15; no member keeps them.
constexpr PanelLabel kPanelCaptions[] = {
    {{48, 88, 70, 13}, "measurement", false, true, false},
    {{140, 72, 95, 13}, "Interval:", false, false, false},
    {{140, 88, 95, 13}, "Next measurement:", false, false, false},
    {{234, 72, 18, 13}, "15", true, false, false},
    {{255, 72, 40, 13}, "seconds", false, false, false},
    {{255, 88, 40, 13}, "seconds", false, false, false},
};
// The next-measurement seconds start at "--" and are kept as sencondsLabelNum2_ so they can be set
// later.
constexpr PanelLabel kNextSeconds{{234, 88, 18, 13}, "--", true, false, false};
constexpr ui::Rect kPanelDivider{130, 70, 1, 32};

// blue picks kChosenTitle or else the dark text colour, leftAligned picks left or right alignment,
// and largerFont picks 15 or 12 points.
std::shared_ptr<ui::Label> panelLabel(const PanelLabel& spec) {
  auto made = std::make_shared<ui::Label>(spec.frame);
  made->setFont(ui::Font::named("HelveticaNeue-Light", spec.largerFont ? 15 : 12));
  made->setTextAlignment(spec.leftAligned ? ui::TextAlignment::Left : ui::TextAlignment::Right);
  made->setTextColor(spec.blue ? kChosenTitle : kPanelText);
  made->setBackgroundColor(ui::Color::clearColor());
  made->setAdjustsFontSizeToFitWidth(true);
  made->setText(platform::localized(spec.text));
  return made;
}

}  // namespace

void NXBPMeasureTestView::loadThirdMeasurmentView() {
  thirdMeasurmentView_ = std::make_shared<ui::View>(ui::Rect{0, kModeBarTop, layout_.width, kModeBarHeight});
  thirdMeasurmentView_->setBackgroundColor(ui::Color::rgb(248, 248, 248));
  addSubview(thirdMeasurmentView_);

  thirdMeasureIamgeView_ = std::make_shared<ui::View>(
      ui::Rect{{(layout_.width - kSegmentFrameSize.width) / 2, kSegmentFrameTop}, kSegmentFrameSize});
  thirdMeasureIamgeView_->setBackgroundColor(ui::Color::clearColor());
  auto frame = std::make_shared<ui::ImageView>(ui::Image::named("lastBPResult_thirdMeasure.png"));
  frame->setFrame({{0, 0}, kSegmentFrameSize});
  thirdMeasureIamgeView_->addSubview(frame);
  thirdMeasurmentView_->addSubview(thirdMeasureIamgeView_);

  HeightLeftButton_ = segment(kSingleSegment, "Single");
  // Each action captures this raw; the buttons are owned through the panel's own subview tree.
  HeightLeftButton_->addAction(ui::ControlEvent::TouchUpInside,
                               [this](ui::Control&) { changeOnceMeasurment(); });
  HeightRightButton_ = segment(kTripleSegment, "Triple-Check");
  HeightRightButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [this](ui::Control&) { changeTripleMeasurment(); });
  thirdMeasureIamgeView_->addSubview(HeightLeftButton_);
  thirdMeasureIamgeView_->addSubview(HeightRightButton_);
  // The bar starts styled as single, which matches thirdMeasurmentSwitch_ being false.
  styleSegments(false);
}

// These labels go straight onto the panel, so their frames are panel coordinates, not the mode
// bar's.
void NXBPMeasureTestView::loadThirdMeasurmentTimingView() {
  timesLabel_ = panelLabel(kTimes);
  addSubview(timesLabel_);
  for (const PanelLabel& caption : kPanelCaptions) addSubview(panelLabel(caption));
  auto divider = std::make_shared<ui::View>(kPanelDivider);
  divider->setBackgroundColor(ui::Color::rgb(204, 204, 204));
  addSubview(divider);
  sencondsLabelNum2_ = panelLabel(kNextSeconds);
  addSubview(sencondsLabelNum2_);
}

void NXBPMeasureTestView::styleSegments(bool triple) {
  // Without both segments, styling is skipped. A mode change still posts and swaps the start
  // image.
  if (!HeightLeftButton_ || !HeightRightButton_) return;
  const std::shared_ptr<ui::Button>& chosen = triple ? HeightRightButton_ : HeightLeftButton_;
  const std::shared_ptr<ui::Button>& other = triple ? HeightLeftButton_ : HeightRightButton_;
  chosen->setBackgroundColor(ui::Color::whiteColor());
  chosen->setTitleColor(kChosenTitle);
  other->setBackgroundColor(ui::Color::clearColor());
  other->setTitleColor(kOtherTitle);
}

void NXBPMeasureTestView::postMode(bool triple) {
  // The notification carries 1 for a series and 0 for single, with no sender object.
  platform::NotificationCenter::defaultCenter().post(kBPChangeTripleMeasurmentModeNotification, nullptr,
                                                     platform::Value(triple ? 1 : 0));
}

void NXBPMeasureTestView::changeOnceMeasurment() {
  styleSegments(false);
  postMode(false);
  startButton_->setImage(ui::Image::named(layout_.singleStartImage));
  thirdMeasurmentSwitch_ = false;
}

void NXBPMeasureTestView::changeTripleMeasurment() {
  styleSegments(true);
  postMode(true);
  startButton_->setImage(ui::Image::named(layout_.tripleStartImage));
  thirdMeasurmentSwitch_ = true;
}

void NXBPMeasureTestView::isCanThirdMeasure() {
  std::optional<platform::Date> last;
  // Without a stored series reading, last stays empty. thirdMeasureRefusal then judges by the
  // current wall-clock time alone.
  if (auto reading = NXBPCommomMethodObject::getLastThirdMeasureResult()) last = reading->bpMeasureDate();
  if (auto refusal = thirdMeasureRefusal(last, platform::RunLoop::main().wallNow()))
    displayAlertViewAndChoooseText(*refusal);
}

bool NXBPMeasureTestView::judgeCurrentTimeIsMorningOrEvening(platform::Date date) const {
  return isBeforeNoon(date);
}

void NXBPMeasureTestView::displayAlertViewAndChoooseText(const std::string& text) {
  // The alert has an empty title and the localized reason. It has a single "OK" button, and the
  // panel is its delegate through a weak reference.
  thirdMeasureAlert_ =
      std::make_shared<ui::AlertView>("", platform::localized(text), weakAs<ui::AlertViewDelegate>(),
                                      std::optional<std::string>(platform::localized("OK")));
  thirdMeasureAlert_->show();
}

void NXBPMeasureTestView::alertViewClickedButtonAtIndex(ui::AlertView& /*alert*/, int /*index*/) {
  // Any button press sets the flag, so the destructor will post mode 0.
  isTipTheStartBall_ = true;
}
