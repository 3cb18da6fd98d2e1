// The history page's life and its display: outlets, observers, the refresh and the one writer of the views.

#include "BPHistory/history/BPHistoryViewController.h"

#include <string>
#include <vector>

#include "BPHistory/history/DateLabelSpacing.h"
#include "BPHistory/trends/TrendChartView.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

namespace vocabulary = statistics_vocabulary;

constexpr char kSelectMemberBPDataNotification[] = "SelectMemberBPData";

const ui::Rect kLastDataFrame{0, 64, 320, 95};
const ui::Rect kBloodPressureTrendFrame{0, 166, 320, 169};
const ui::Rect kPulseTrendFrame{0, 342, 320, 169};
const ui::Rect kShortPhoneScrollFrame{0, 0, 320, 436};
const ui::Size kShortPhoneContentSize{320, 524};

// Name parts of the seven date label outlets, in order along the axis, spelled as the outlet names
// are built.
constexpr const char* kOrdinals[] = {"First", "Second", "Thirdth", "Fourth", "Fifth", "Sixth", "Seventh"};
constexpr const char* kValueLevels[] = {"HighLimit", "HighLimitLow", "LowLimitHigh", "LowLimit"};
// The date labels that carry tags: First, Second, Thirdth, Fourth and Seventh.
constexpr int kTaggedDateLabels[] = {0, 1, 2, 3, 6};

// Only the five tagged labels are hidden; Fifth and Sixth are never touched here.
void hideAll(std::shared_ptr<ui::Label> (&labels)[7]) {
  for (int index : kTaggedDateLabels) {
    if (labels[index]) labels[index]->setHidden(true);
  }
}

}  // namespace

BPHistoryViewController::BPHistoryViewController() : ViewController("BPHistoryViewController") {
  outlet("myScrollView", myScrollView_);
  outlet("lastDataView", lastDataView_);
  outlet("bpTrendView", bpTrendView_);
  outlet("heartRateView", heartRateView_);
  outlet("recentOneMeasureDateLabel", recentOneMeasureDateLabel_);
  outlet("recentOneHighBpValueLabel", recentOneHighBpValueLabel_);
  outlet("sysUnitLabel", sysUnitLabel_);
  outlet("recentOneHeartRateValueLabel", recentOneHeartRateValueLabel_);
  outlet("bpDrawingView", bpDrawingView_);
  outlet("heartRateDrawingView", heartRateDrawingView_);
  outlet("bpUnitLabel", bpUnitLabel_);
  for (int i = 0; i < 4; ++i) {
    // Builds names such as "bpTrendsYAxisHighLimitLabel". Index 0 is the top label, which matches
    // the TrendAxisLabels getters in the header.
    outlet(std::string("bpTrendsYAxis") + kValueLevels[i] + "Label", bpYAxis_[i]);
    outlet(std::string("hrTrendsYAxis") + kValueLevels[i] + "Label", hrYAxis_[i]);
  }
  for (int i = 0; i < 7; ++i) {
    // Builds names such as "bpTrendsXAxisFirstDateLabel".
    outlet(std::string("bpTrendsXAxis") + kOrdinals[i] + "DateLabel", bpXAxis_[i]);
    outlet(std::string("hrTrendsXAxis") + kOrdinals[i] + "DateLabel", hrXAxis_[i]);
  }
  outlet("bpTrendsNoDataLabel", bpTrendsNoDataLabel_);
  outlet("hrTrendsNoDataLabel", hrTrendsNoDataLabel_);
  outlet("titleView", titleView_);
  outlet("memberDataSelectLabel", memberDataSelectLabel_);
  outlet("arrowImageView", arrowImageView_);
  outlet("memberDatabSelectButton", memberDatabSelectButton_);
  action("memberDatabSelectButtonPressed:", [this](ui::Object&) { memberDatabSelectButtonPressed(); });
}

BPHistoryViewController::~BPHistoryViewController() {
  // Drops every observer that viewDidLoad added for this page.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void BPHistoryViewController::viewDidLoad() {
  memberDataPopFlag_ = false;
  // The member strip is made once and kept hidden until openStrip shows it.
  selectView_ = ScreenRegistry::make(kMemberStripScreen);
  if (selectView_) selectView_->view()->setHidden(true);
  refreshThisPage();
  // On a short phone the scroll view shrinks to 436 points high while its content stays 524 tall,
  // so the 88 points that do not fit can be scrolled.
  if (ui::Screen::isShortPhone() && myScrollView_) {
    myScrollView_->setFrame(kShortPhoneScrollFrame);
    myScrollView_->setContentSize(kShortPhoneContentSize);
  }
  const std::pair<const std::shared_ptr<ui::View>*, ui::Rect> placed[] = {
      {&lastDataView_, kLastDataFrame},
      {&bpTrendView_, kBloodPressureTrendFrame},
      {&heartRateView_, kPulseTrendFrame}};
  // Each panel present gets its fixed frame and moves into the scroll view; missing outlets are
  // skipped.
  for (const auto& [view, frame] : placed) {
    if (!*view) continue;
    (*view)->setFrame(frame);
    if (myScrollView_) myScrollView_->addSubview(*view);
  }
  addEveryTapGesture();
  // Tags go to the five labels in kTaggedDateLabels. The Seventh label (index 6) gets
  // kFirstDateTag + 4, and pulse labels add kPulseTagOffset; this is how showDateAxis finds them
  // by tag.
  for (int i = 0; i < 5; ++i) {
    int index = kTaggedDateLabels[i];
    if (bpXAxis_[index]) bpXAxis_[index]->setTag(history::kFirstDateTag + i);
    if (hrXAxis_[index]) hrXAxis_[index]->setTag(history::kFirstDateTag + history::kPulseTagOffset + i);
  }

  auto& center = platform::NotificationCenter::defaultCenter();
  // Each observer is given the page's weak handle as its liveness.
  platform::Liveness alive = weak_from_this();
  center.addObserver(
      this, kBPHistoryViewShouldRefreshNotification,
      [this](const platform::Notification&) { refreshThisPage(); }, nullptr, alive);
  center.addObserver(
      this, kRefreshUnitLabelNotification, [this](const platform::Notification&) { refreshUnitLabel(); },
      nullptr, alive);
  center.addObserver(
      this, kSelectMemberBPDataNotification,
      [this](const platform::Notification& n) { selectMemberBPData(n.userInfo); }, nullptr, alive);
}

void BPHistoryViewController::viewWillAppear(bool) {
  StatisticsData::getRecordPage(vocabulary::kPageHistory);
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // The arrow shows only when a holder with family members is signed in, the same condition the
  // title button checks.
  if (arrowImageView_) arrowImageView_->setHidden(!holder || holder->memberUser().empty());
  refreshThisPage();
}

std::shared_ptr<ui::View> BPHistoryViewController::titleView() {
  // Calling view() loads the interface file, so titleView_ is connected before it is returned.
  view();
  return titleView_;
}

void BPHistoryViewController::refreshThisPage() {
  history::HistoryPageCard card =
      history::historyPageCard(NXUserDatabaseControllerYQ::getCurrentUser(),
                               NXCommDataController::getMemberUser(), NXCommUnitClass::getBPUnit());
  // Kept so that a tap on the panel opens the reading this refresh showed.
  readings_ = card.readings;
  show(card);
}

void BPHistoryViewController::refreshUnitLabel() {
  // With no chosen unit, both unit labels are left empty.
  std::string unit = NXCommUnitClass::getBPUnit().value_or("");
  if (sysUnitLabel_) sysUnitLabel_->setText(unit);
  if (bpUnitLabel_) bpUnitLabel_->setText(unit);
}

void BPHistoryViewController::show(const history::HistoryPageCard& card) {
  if (memberDataSelectLabel_) memberDataSelectLabel_->setText(card.title);
  // Both unit labels get the chosen unit first.
  if (sysUnitLabel_) sysUnitLabel_->setText(card.unitText);
  if (bpUnitLabel_) bpUnitLabel_->setText(card.unitText);

  const history::LastReadingPanel& panel = card.panel;
  if (recentOneMeasureDateLabel_) recentOneMeasureDateLabel_->setText(panel.dateText);
  if (recentOneHighBpValueLabel_) recentOneHighBpValueLabel_->setText(panel.valueText);
  // When there is a newest reading, the panel's unit then overrides the upper label: "mmHg" when
  // that unit is chosen, "kPa" otherwise.
  if (sysUnitLabel_ && panel.unitText) sysUnitLabel_->setText(*panel.unitText);
  if (recentOneHeartRateValueLabel_) recentOneHeartRateValueLabel_->setText(panel.pulseText);
  if (lastDataView_) lastDataView_->setBackgroundColor(panel.background);

  // Both charts draw the same window of readings and take their axis labels from this page.
  auto self = strongAs<TrendAxisLabels>();
  for (TrendChartView* chart : {static_cast<TrendChartView*>(bpDrawingView_.get()),
                                static_cast<TrendChartView*>(heartRateDrawingView_.get())}) {
    if (!chart) continue;
    chart->setDataArray(card.readings.trendWindow);
    chart->setBpHistoryVc(self);
    chart->setNeedsDisplay();
  }
  showDateAxis(card.dates);
}

void BPHistoryViewController::showDateAxis(const history::DateAxis& axis) {
  hideAll(bpXAxis_);
  hideAll(hrXAxis_);
  // The no-data labels show only when the window is empty.
  if (bpTrendsNoDataLabel_) bpTrendsNoDataLabel_->setHidden(!axis.noData);
  if (hrTrendsNoDataLabel_) hrTrendsNoDataLabel_->setHidden(!axis.noData);
  for (auto [container, offset] :
       {std::pair{bpTrendView_, 0}, std::pair{heartRateView_, history::kPulseTagOffset}}) {
    if (!container) continue;
    std::vector<std::shared_ptr<ui::Label>> shown;
    for (const auto& [tag, text] : axis.shown) {
      // A tag with no view, or a view that is not a label, is skipped.
      if (auto label = std::dynamic_pointer_cast<ui::Label>(container->viewWithTag(tag + offset))) {
        label->setText(text);
        label->setHidden(false);
        shown.push_back(label);
      }
    }
    // Spacing runs separately for each chart, over just the labels shown for it.
    history::hideTouchingDateLabels(std::move(shown));
  }
}

void BPHistoryViewController::addEveryTapGesture() {
  for (const std::shared_ptr<ui::View>& view :
       {lastDataView_, std::static_pointer_cast<ui::View>(bpDrawingView_),
        std::static_pointer_cast<ui::View>(heartRateDrawingView_)}) {
    if (!view) continue;
    // Weak so the recognizer's handler does not own the page; taps after the page is gone do
    // nothing.
    std::weak_ptr<BPHistoryViewController> weakSelf = weakAs<BPHistoryViewController>();
    view->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weakSelf](ui::GestureRecognizer& tap) {
          auto self = weakSelf.lock();
          auto tapped = tap.view();
          // The tapped view's tag picks the destination, following the TapTag values the interface
          // file sets.
          if (self && tapped) self->enterNewCorrespondModule(tapped->tag());
        }));
  }
}
