#pragma once
// The labels of the history page that the trend charts write: the value-axis texts and the pressure unit
// over the blood-pressure chart. The page offers them; a chart holds the page weakly.

#include <memory>

namespace ui {
class Label;
}

class TrendAxisLabels {
 public:
  virtual ~TrendAxisLabels() = default;
  virtual std::shared_ptr<ui::Label> bpUnitLabel() const = 0;
  virtual std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLabel() const = 0;
  virtual std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLowLabel() const = 0;
  virtual std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitHighLabel() const = 0;
  virtual std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitLabel() const = 0;
  virtual std::shared_ptr<ui::Label> hrTrendsYAxisHighLimitLabel() const = 0;
  virtual std::shared_ptr<ui::Label> hrTrendsYAxisLowLimitLabel() const = 0;
};
