/*
 * Draws the trend charts. Each draw first has the subclass write its axis texts into the weakly
 * held page. Then, for every series, it maps each reading to a point through trendX and trendY,
 * strokes a polyline when there are two or more points, and dots each point. The two subclasses
 * differ only in scale, series and axis texts. A static initializer registers both classes with
 * the interface kinds, so interface files can create them by name.
 */
#include "BPHistory/trends/TrendChartView.h"

#include <string>

#include "common/units/NXCommUnitClass.h"
#include "platform/ui/graphics/GraphicsContext.h"
#include "platform/ui/interface/InterfaceKinds.h"
#include "platform/ui/views/Label.h"
#include "store/model/BPMeasureResult.h"

namespace {

constexpr double kDotRadius = 1.8;
constexpr double kLineWidth = 1;

// A missing value plots as 0. That lies below both scales and is not clamped; on the
// blood-pressure scale it gives y = 200*100/180 + 45 = 156, under the band's bottom at 145.
int plotted(const std::optional<std::int64_t>& value) {
  return static_cast<int>(value.value_or(0));
}

// A page without a given label just skips that text.
void setText(const std::shared_ptr<ui::Label>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

// Interface files name the charts by their classes.
const bool kKindsRegistered = [] {
  // These views read no keys from the interface node.
  auto noKeys = [](ui::View&, const ui::InterfaceNode&, ui::InterfaceContext&) {};
  ui::InterfaceKinds::shared().add(
      "BPTrendsCustomView", [] { return std::make_shared<BPTrendsCustomView>(); }, noKeys);
  ui::InterfaceKinds::shared().add(
      "HRTrendsCustomView", [] { return std::make_shared<HRTrendsCustomView>(); }, noKeys);
  // The value exists only to make the lambda run during static initialization.
  return true;
}();

}  // namespace

TrendChartView::TrendChartView(trends::TrendScale scale, std::vector<Series> series)
    : scale_(scale), series_(std::move(series)) {}

ui::Point TrendChartView::pointFor(int index, int count, int value) const {
  return {static_cast<double>(trends::trendX(index, count)),
          static_cast<double>(trends::trendY(value, scale_))};
}

void TrendChartView::drawAPoint(ui::Point point, ui::GraphicsContext& context, const ui::Color& color) {
  context.setLineWidth(kLineWidth);
  context.setFillColor(color);
  // The rectangle's origin is offset by the radius, so the circle is centred on the point.
  context.fillEllipse({point.x - kDotRadius, point.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius});
}

void TrendChartView::draw(ui::GraphicsContext& context, const ui::Rect&) {
  // Also an empty chart: its axis is in the unit the page shows beside it.
  if (auto page = bpHistoryVc()) writeAxisLabels(*page);
  const int count = static_cast<int>(dataArray_.size());
  // With no readings the axis labels are still written, but nothing is drawn.
  if (count == 0) return;
  for (const Series& series : series_) {
    std::vector<ui::Point> points;
    points.reserve(dataArray_.size());
    // x depends on both index and count. For 3 readings, the x values are 45, 108 and 172, using
    // the five fixed slots of 255/4 each.
    for (int i = 0; i < count; ++i)
      points.push_back(pointFor(i, count, plotted(series.value(*dataArray_[i]))));
    // A single reading gets no line, only its dot.
    if (count > 1) {
      context.setLineWidth(kLineWidth);
      context.setStrokeColor(series.color);
      context.beginPath();
      context.moveTo(points.front());
      for (std::size_t i = 1; i < points.size(); ++i) context.lineTo(points[i]);
      context.strokePath();
    }
    // Dots are filled after the line is stroked, so they sit on top of it.
    for (ui::Point point : points) drawAPoint(point, context, series.color);
  }
}

BPTrendsCustomView::BPTrendsCustomView()
    : TrendChartView(
          trends::kBloodPressureScale,
          {{[](const BPMeasureResult& reading) { return reading.sys(); }, ui::Color::rgb(255, 102, 51)},
           {[](const BPMeasureResult& reading) { return reading.dia(); }, ui::Color::rgb(0, 158, 150)}}) {}

void BPTrendsCustomView::writeAxisLabels(TrendAxisLabels& page) const {
  // Levels run top to bottom, in the same order as the four labels below.
  static constexpr int kLevels[] = {200, 140, 80, 20};
  // Any unit other than "mmHg" shows the kPa unit and converted texts.
  const bool mmHg = NXCommUnitClass::getBPUnit() == "mmHg";
  setText(page.bpUnitLabel(), mmHg ? "mmHg" : "kPa");
  const std::shared_ptr<ui::Label> labels[] = {
      page.bpTrendsYAxisHighLimitLabel(), page.bpTrendsYAxisHighLimitLowLabel(),
      page.bpTrendsYAxisLowLimitHighLabel(), page.bpTrendsYAxisLowLimitLabel()};
  for (int i = 0; i < 4; ++i) {
    // Only the texts are converted; the points stay plotted on the mmHg scale.
    setText(labels[i], mmHg ? std::to_string(kLevels[i])
                            : NXCommUnitClass::translateBPValue(static_cast<float>(kLevels[i])));
  }
}

HRTrendsCustomView::HRTrendsCustomView()
    : TrendChartView(trends::kPulseScale, {{[](const BPMeasureResult& reading) { return reading.pulse(); },
                                            ui::Color::rgb(143, 195, 31)}}) {}

void HRTrendsCustomView::writeAxisLabels(TrendAxisLabels& page) const {
  // The pulse axis shows the scale bounds 120 and 30 with no unit conversion.
  setText(page.hrTrendsYAxisHighLimitLabel(), std::to_string(trends::kPulseScale.max));
  setText(page.hrTrendsYAxisLowLimitLabel(), std::to_string(trends::kPulseScale.min));
}
