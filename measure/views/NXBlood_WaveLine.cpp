/*
 * Converts the stored samples into line segments with the pure function waveLineSegments, and draw
 * strokes them as one path. segments() rebuilds the scale from the current frame and properties on
 * every call, so any setter takes effect at the next draw.
 */
#include "measure/views/NXBlood_WaveLine.h"

#include "platform/ui/graphics/GraphicsContext.h"

std::vector<WaveLineSegment> waveLineSegments(const std::vector<double>& points, const WaveLineScale& scale) {
  std::vector<WaveLineSegment> segments;
  const std::size_t n = points.size();
  // Without a range the scale maps nothing.
  if (n < 2 || scale.maxValue == scale.minValue) return segments;
  const float width = static_cast<float>(scale.width);
  const float height = static_cast<float>(scale.height);
  // For example, a width of 300 with showNum 101 gives a step of 3 points.
  const float step = width / static_cast<float>(scale.showNum - 1);
  const float range = scale.maxValue - scale.minValue;
  auto y = [&](double value) {
    // With height 100, maxValue 200 and minValue 0, a value of 150 maps to y 25.
    return static_cast<double>(height * (scale.maxValue - static_cast<float>(value)) / range);
  };

  if (n < NXBlood_WaveLine::kFillingBelow) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      // Newer samples start at the right edge. With width 300, step 3 and five points, the
      // segments run 300–297, 297–294, 294–291 and 291–288.
      const float newer = width - static_cast<float>(i) * step;
      const float older = width - static_cast<float>(i + 1) * step;
      // A line that does not fit is not drawn at all.
      if (newer < 0 || older < 0) return {};
      segments.push_back({{newer, y(points[n - 1 - i])}, {older, y(points[n - 2 - i])}});
    }
    return segments;
  }
  auto x = [&](std::size_t k) {
    const float offset = static_cast<float>(k) * step;
    // flag 1 places the oldest point at x 0 with the line running rightwards. Any other flag
    // places it at the right edge with the line running leftwards.
    return static_cast<double>(scale.flag == 1 ? offset : width - offset);
  };
  for (std::size_t i = 0; i + 1 < n; ++i)
    segments.push_back({{x(i), y(points[i])}, {x(i + 1), y(points[i + 1])}});
  return segments;
}

NXBlood_WaveLine::NXBlood_WaveLine(const ui::Rect& frame) : View(frame) {
  setBackgroundColor(ui::Color::clearColor());
}

std::vector<WaveLineSegment> NXBlood_WaveLine::segments() const {
  return waveLineSegments(sourceDataArray_,
                          {frame().width(), frame().height(), showNum_, minValue_, maxValue_, flag_});
}

void NXBlood_WaveLine::draw(ui::GraphicsContext& context, const ui::Rect& bounds) {
  View::draw(context, bounds);
  const std::vector<WaveLineSegment> lines = segments();
  // No segments means no stroke and no line settings are changed.
  if (lines.empty()) return;
  context.setLineWidth(widthfloat_);
  context.setStrokeColor(currentColor_);
  context.beginPath();
  for (const auto& [from, to] : lines) {
    context.moveTo(from);
    context.lineTo(to);
  }
  context.strokePath();
}
