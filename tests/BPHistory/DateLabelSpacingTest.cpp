// Date labels that a wider font would run together under a chart: the newest date, the rightmost, stays.

#include <gtest/gtest.h>

#include "BPHistory/history/DateLabelSpacing.h"
#include "platform/ui/views/Label.h"

namespace {

std::shared_ptr<ui::Label> dateLabel(double x, ui::TextAlignment alignment, const std::string& text) {
  auto label = std::make_shared<ui::Label>(ui::Rect{x, 151, 60, 14});
  label->setFont(ui::Font::systemFont(20));
  label->setTextAlignment(alignment);
  label->setText(text);
  return label;
}

TEST(DateLabelSpacingTest, OfDatesThatWouldTouchTheNewestStays) {
  // Given oldest first; at this size the texts fill their labels, wider than the room between them.
  auto first = dateLabel(43, ui::TextAlignment::Left, "12月30日");
  auto second = dateLabel(78, ui::TextAlignment::Center, "12月31日");
  auto lastButOne = dateLabel(206, ui::TextAlignment::Center, "12月30日");
  auto newest = dateLabel(256, ui::TextAlignment::Right, "12月31日");

  history::hideTouchingDateLabels({first, second});
  EXPECT_TRUE(first->isHidden());
  EXPECT_FALSE(second->isHidden());

  first->setHidden(false);
  history::hideTouchingDateLabels({first, lastButOne, newest});
  EXPECT_FALSE(first->isHidden()) << "a date with room beside the newest is drawn";
  EXPECT_TRUE(lastButOne->isHidden());
  EXPECT_FALSE(newest->isHidden());
}

}  // namespace
