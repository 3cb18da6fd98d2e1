/*
 * The title helpers build their titles from these pieces. setPlainTitleFromSystem7 decides by
 * system version whether the bar's plain title is enough; otherwise the caller puts a centred
 * label into a clear container, both kTitleHeight high.
 */
#include "common/styling/TitleViews.h"

#include "common/styling/StylingSupport.h"

namespace styling {

bool setPlainTitleFromSystem7(const std::string& title, ui::NavigationItem& item) {
  if (isBeforeSystem7()) return false;
  item.setTitle(title);
  // The title view is cleared so that an earlier title view cannot cover the plain title.
  item.setTitleView(nullptr);
  return true;
}

std::shared_ptr<ui::View> clearTitleContainer(double width) {
  auto container = std::make_shared<ui::View>(ui::Rect(0, 0, width, kTitleHeight));
  container->setBackgroundColor(ui::Color::clearColor());
  return container;
}

std::shared_ptr<ui::Label> centredTitleLabel(const std::string& title, double width, const ui::Font& font,
                                             const ui::Color& color) {
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, width, kTitleHeight));
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clearColor());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setText(title);
  return label;
}

}  // namespace styling
