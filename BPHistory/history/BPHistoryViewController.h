#pragma once
// The history page, module 102 of the home screen: for the chosen family member, else the account holder,
// a panel with the newest reading coloured by its level, the blood-pressure and pulse trend charts of the
// newest 20 readings with their axis and date labels, and a title that opens the member strip when the
// account has family members. The panel opens the result screen of the newest reading, the charts open the
// reading lists. It redraws whenever readings or the unit change, and switches person when one is picked in
// the strip or in the measuring screen's picker.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BPHistory/history/HistoryCard.h"
#include "BPHistory/trends/TrendAxisLabels.h"
#include "platform/foundation/Value.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui

class BPTrendsCustomView;
class HRTrendsCustomView;

class BPHistoryViewController : public ui::ViewController, public TrendAxisLabels {
 public:
  static constexpr char kPageFrom[] = "History";
  // The member strip's screen name (registered by the measurement screens).
  static constexpr char kMemberStripScreen[] = "SelectMemberBPClass";
  // Tags of the views a tap opens from, as the interface file sets them.
  enum TapTag { kLastDataTag = 0, kBloodPressureChartTag = 1, kPulseChartTag = 2 };

  BPHistoryViewController();
  ~BPHistoryViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Reads person, title and readings afresh and redraws everything.
  void refreshThisPage();
  // The chosen unit into the unit labels.
  void refreshUnitLabel();
  // "SelectMemberBPData": userInfo {"CloudSerialNumber": number}, or none for the account holder.
  void selectMemberBPData(const platform::Value& userInfo);
  // The title button: opens or closes the member strip.
  void memberDatabSelectButtonPressed();
  // A tap on the panel (tag 0) or a chart (1, 2).
  void enterNewCorrespondModule(int tag);

  // The navigation bar's title view, for the home screen.
  std::shared_ptr<ui::View> titleView();

  // TrendAxisLabels.
  std::shared_ptr<ui::Label> bpUnitLabel() const override { return bpUnitLabel_; }
  std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLabel() const override { return bpYAxis_[0]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLowLabel() const override { return bpYAxis_[1]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitHighLabel() const override { return bpYAxis_[2]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitLabel() const override { return bpYAxis_[3]; }
  std::shared_ptr<ui::Label> hrTrendsYAxisHighLimitLabel() const override { return hrYAxis_[0]; }
  std::shared_ptr<ui::Label> hrTrendsYAxisLowLimitLabel() const override { return hrYAxis_[3]; }

  const std::optional<std::int64_t>& memberUserID() const { return memberUserID_; }
  const std::shared_ptr<BPMeasureResult>& recentOneBpResult() const { return readings_.newest; }
  const history::Readings& recentSevenBpArray() const { return readings_.trendWindow; }
  bool memberDataPopFlag() const { return memberDataPopFlag_; }
  const std::shared_ptr<ui::ViewController>& selectView() const { return selectView_; }

 protected:
  // The member strip while its view is on the page.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  void show(const history::HistoryPageCard& card);
  void showDateAxis(const history::DateAxis& axis);
  void addEveryTapGesture();
  void openStrip();
  void closeStrip();

  std::optional<std::int64_t> memberUserID_;
  history::PersonReadings readings_;
  bool memberDataPopFlag_ = false;
  std::shared_ptr<ui::ViewController> selectView_;

  std::shared_ptr<ui::ScrollView> myScrollView_;
  std::shared_ptr<ui::View> lastDataView_, bpTrendView_, heartRateView_;
  std::shared_ptr<ui::Label> recentOneMeasureDateLabel_, recentOneHighBpValueLabel_, sysUnitLabel_,
      recentOneHeartRateValueLabel_;
  std::shared_ptr<BPTrendsCustomView> bpDrawingView_;
  std::shared_ptr<HRTrendsCustomView> heartRateDrawingView_;
  std::shared_ptr<ui::Label> bpUnitLabel_;
  // Top to bottom: HighLimit, HighLimitLow, LowLimitHigh, LowLimit.
  std::shared_ptr<ui::Label> bpYAxis_[4], hrYAxis_[4];
  // First, Second, Thirdth, Fourth, Fifth, Sixth, Seventh.
  std::shared_ptr<ui::Label> bpXAxis_[7], hrXAxis_[7];
  std::shared_ptr<ui::Label> bpTrendsNoDataLabel_, hrTrendsNoDataLabel_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::Label> memberDataSelectLabel_;
  std::shared_ptr<ui::ImageView> arrowImageView_;
  std::shared_ptr<ui::Button> memberDatabSelectButton_;
};
