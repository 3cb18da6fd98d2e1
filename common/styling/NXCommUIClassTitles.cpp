// Titles in the navigation bar.

#include "common/styling/NXCommUIClass.h"
#include "common/styling/StylingSupport.h"
#include "common/styling/TitleViews.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/views/Label.h"

namespace {

// A centred title whose font shrinks (down to the scale) to fit the width.
std::shared_ptr<ui::Label> titleLabel(const std::string& title, double width, const ui::Font& font,
                                      double minimumScale, const ui::Color& color) {
  // The font shrinks only because fitting to width is switched on, and the scale is the floor: 0.3
  // of 18 points is 5.4 points.
  auto label = styling::centredTitleLabel(title, width, font, color);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(minimumScale);
  return label;
}

}  // namespace

void NXCommUIClass::customNavigationTitle(const std::string& title,
                                          const std::shared_ptr<ui::NavigationItem>& item, double margin) {
  // Example: on a 320-point-wide screen with a margin of 26, both the container and the label are
  // 268 points wide.
  double width = styling::screenWidth() - 2 * margin;
  auto container = styling::clearTitleContainer(width);
  container->addSubview(
      titleLabel(title, width, ui::Font::boldSystemFont(18), 0.3, styling::titleDarkColor()));
  item->setTitleView(container);
}

void NXCommUIClass::customNavigationTitleHaveBackButton(const std::string& title,
                                                        const std::shared_ptr<ui::NavigationItem>& item,
                                                        bool haveBackButton) {
  // 26 is the margin that the short form applies on each side of the title.
  customNavigationTitleHaveBackButton(title, item, haveBackButton, 26);
}

void NXCommUIClass::customNavigationTitleHaveBackButton(const std::string& title,
                                                        const std::shared_ptr<ui::NavigationItem>& item,
                                                        bool haveBackButton, double margin) {
  // From system 7 on, only the plain title is set and nothing below runs, so the margin and the
  // back-button flag matter only on earlier systems.
  if (styling::setPlainTitleFromSystem7(title, *item)) return;
  double screenWidth = styling::screenWidth();
  // Example: on a 320-point screen with a margin of 26, the label is 268 wide with a back button
  // and 320 wide without one. The container stays as wide as the screen in both cases.
  double width = haveBackButton ? screenWidth - 2 * margin : screenWidth;
  auto container = styling::clearTitleContainer(screenWidth);
  container->addSubview(titleLabel(title, width, ui::Font::systemFont(18), 0.5, styling::accentColor()));
  item->setTitleView(container);
}

void NXCommUIClass::customNavigationTitleView(const std::shared_ptr<ui::View>& view,
                                              const std::shared_ptr<ui::NavigationItem>& item) {
  // Both side items are removed first, so nothing shares the bar with the screen-wide title view.
  item->setLeftBarButtonItem(nullptr);
  item->setRightBarButtonItem(nullptr);
  view->setFrame(ui::Rect(0, 0, styling::screenWidth(), styling::kTitleHeight));
  // Only older systems get a clear background here; on later systems the view keeps the background
  // it already had.
  if (styling::isBeforeSystem7()) view->setBackgroundColor(ui::Color::clearColor());
  item->setTitleView(view);
}

void NXCommUIClass::customiOS9NavigationTitle(const std::string& title,
                                              const std::shared_ptr<ui::NavigationItem>& item,
                                              const ui::Font& font) {
  auto container = styling::clearTitleContainer(styling::screenWidth());
  // The label is exactly as wide as the title measures in this font, and it sits inside a
  // screen-wide container.
  double width = ui::measureText(title, font, ui::Size{}).width;
  container->addSubview(titleLabel(title, width, font, 0.5, styling::titleGreyColor()));
  item->setTitleView(container);
}
