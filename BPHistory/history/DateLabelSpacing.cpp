#include "BPHistory/history/DateLabelSpacing.h"

#include <algorithm>

#include "platform/ui/views/Label.h"

namespace history {
namespace {

// Dates nearer than this read as one.
constexpr double kLeastGap = 4;

struct TextSpan {
  double left;
  double right;
};

// Where the label draws its one line of text, across its superview.
TextSpan textSpan(const ui::Label& label) {
  const ui::Rect frame = label.frame();
  const double width = std::min(label.sizeThatFits({}).width, frame.width());
  switch (label.textAlignment()) {
    case ui::TextAlignment::Center:
      return {frame.midX() - width / 2, frame.midX() + width / 2};
    case ui::TextAlignment::Right:
      return {frame.maxX() - width, frame.maxX()};
    default:
      return {frame.minX(), frame.minX() + width};
  }
}

}  // namespace

void hideTouchingDateLabels(std::vector<std::shared_ptr<ui::Label>> labels) {
  std::erase_if(labels, [](const auto& label) { return !label || label->isHidden(); });
  // Right to left: the newest date, the one a person looks for, is the last one under the chart.
  std::sort(labels.begin(), labels.end(),
            [](const auto& a, const auto& b) { return textSpan(*a).left > textSpan(*b).left; });
  const ui::Label* kept = nullptr;
  for (const auto& label : labels) {
    if (kept && textSpan(*kept).left - textSpan(*label).right < kLeastGap) {
      label->setHidden(true);
    } else {
      kept = label.get();
    }
  }
}

}  // namespace history
