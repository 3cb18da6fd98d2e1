#pragma once
// A trend chart of one person's latest readings (oldest first): each series a line through its points with
// a dot on every point, on a fixed scale (TrendScale.h); a single reading is one dot per series; with no
// readings it draws nothing. Every drawing pass draws everything afresh from dataArray and writes the chart's
// value-axis texts into the history page's labels in the chosen unit, also with no readings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "BPHistory/trends/TrendAxisLabels.h"
#include "BPHistory/trends/TrendScale.h"
#include "platform/ui/views/View.h"

class BPMeasureResult;

class TrendChartView : public ui::View {
 public:
  using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

  const Readings& dataArray() const { return dataArray_; }
  void setDataArray(Readings readings) { dataArray_ = std::move(readings); }
  // The history page whose labels the chart writes; held weakly, since the page holds the chart.
  std::shared_ptr<TrendAxisLabels> bpHistoryVc() const { return bpHistoryVc_.lock(); }
  void setBpHistoryVc(const std::shared_ptr<TrendAxisLabels>& page) { bpHistoryVc_ = page; }

  void draw(ui::GraphicsContext& context, const ui::Rect& bounds) override;
  // A filled circle of diameter 3.6 centred on the point.
  static void drawAPoint(ui::Point point, ui::GraphicsContext& context, const ui::Color& color);

  // The point of reading `index` of `count` at `value`, on this chart's scale.
  ui::Point pointFor(int index, int count, int value) const;

 protected:
  struct Series {
    std::function<std::optional<std::int64_t>(const BPMeasureResult&)> value;
    ui::Color color;
  };
  TrendChartView(trends::TrendScale scale, std::vector<Series> series);
  virtual void writeAxisLabels(TrendAxisLabels& page) const = 0;

 private:
  trends::TrendScale scale_;
  std::vector<Series> series_;
  Readings dataArray_;
  std::weak_ptr<TrendAxisLabels> bpHistoryVc_;
};

// Systolic (orange) then diastolic (teal) on the 20 to 200 mmHg scale, always in mmHg; the axis texts in
// the chosen unit.
class BPTrendsCustomView : public TrendChartView {
 public:
  BPTrendsCustomView();

 protected:
  void writeAxisLabels(TrendAxisLabels& page) const override;
};

// Pulse (green) on the 30 to 120 scale.
class HRTrendsCustomView : public TrendChartView {
 public:
  HRTrendsCustomView();

 protected:
  void writeAxisLabels(TrendAxisLabels& page) const override;
};
