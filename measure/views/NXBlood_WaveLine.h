#pragma once
// The pulse-wave line of a measurement: a polyline of the points it was last given, newest at the right
// edge. While fewer than 70 points are held the line grows leftwards from the right edge; from 70 on the
// oldest point sits at x = 0 (flag 1) and the line scrolls. maxValue maps to the top edge, minValue to the
// bottom; `showNum` points span the width.

#include <utility>
#include <vector>

#include "platform/ui/graphics/Color.h"
#include "platform/ui/views/View.h"

struct WaveLineScale {
  double width = 0;
  double height = 0;
  int showNum = 0;
  float minValue = 0;
  float maxValue = 0;
  int flag = 0;
};

using WaveLineSegment = std::pair<ui::Point, ui::Point>;
// The segments drawn for the points, oldest first; none when the line cannot be drawn.
std::vector<WaveLineSegment> waveLineSegments(const std::vector<double>& points, const WaveLineScale& scale);

class NXBlood_WaveLine : public ui::View {
 public:
  // The point count below which the line grows from the right edge.
  static constexpr std::size_t kFillingBelow = 70;

  explicit NXBlood_WaveLine(const ui::Rect& frame = {});

  const std::vector<double>& sourceDataArray() const { return sourceDataArray_; }
  void setSourceDataArray(std::vector<double> points) { sourceDataArray_ = std::move(points); }
  int showNum() const { return showNum_; }
  void setShowNum(int showNum) { showNum_ = showNum; }
  float maxValue() const { return maxValue_; }
  void setMaxValue(float value) { maxValue_ = value; }
  float minValue() const { return minValue_; }
  void setMinValue(float value) { minValue_ = value; }
  int flag() const { return flag_; }
  void setFlag(int flag) { flag_ = flag; }
  float widthfloat() const { return widthfloat_; }
  void setWidthfloat(float width) { widthfloat_ = width; }
  const ui::Color& currentColor() const { return currentColor_; }
  void setCurrentColor(const ui::Color& color) { currentColor_ = color; }

  std::vector<WaveLineSegment> segments() const;
  void draw(ui::GraphicsContext& context, const ui::Rect& bounds) override;

 private:
  std::vector<double> sourceDataArray_;
  int showNum_ = 0;
  float maxValue_ = 0;
  float minValue_ = 0;
  int flag_ = 0;
  float widthfloat_ = 0;
  ui::Color currentColor_ = ui::Color::blackColor();
};
