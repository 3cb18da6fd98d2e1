// The unit class's own copies of three bar helpers, kept with their older sizes and colours.

#include "common/styling/NXCommUIClass.h"
#include "common/styling/StylingSupport.h"
#include "common/styling/TitleViews.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/ui/views/Button.h"

// Without a margin the title keeps 26 points clear on each side of a back button.
void NXCommUnitClass::customNavigationTitleHaveBackButton(const std::string& title,
                                                          const std::shared_ptr<ui::NavigationItem>& item,
                                                          bool haveBackButton) {
  customNavigationTitleHaveBackButton(title, item, haveBackButton, 26);
}

void NXCommUnitClass::customNavigationTitleHaveBackButton(const std::string& title,
                                                          const std::shared_ptr<ui::NavigationItem>& item,
                                                          bool haveBackButton, double margin) {
  // When the helper reports that it has set the item's plain title, nothing else is built.
  if (styling::setPlainTitleFromSystem7(title, *item)) return;
  double screenWidth = styling::screenWidth();
  auto container = styling::clearTitleContainer(screenWidth);
  // The margin is taken off both sides. For example, a 375-point screen with a 26-point margin
  // leaves a 323-point label, centred in a container as wide as the screen.
  double width = haveBackButton ? screenWidth - 2 * margin : screenWidth;
  container->addSubview(
      styling::centredTitleLabel(title, width, ui::Font::systemFont(18), styling::titleGreyColor()));
  item->setTitleView(container);
}

void NXCommUnitClass::customNavigationTitleView(const std::shared_ptr<ui::View>& view,
                                                const std::shared_ptr<ui::NavigationItem>& item) {
  // Passes straight through to NXCommUIClass, so both classes dress a bar with the same title
  // view.
  NXCommUIClass::customNavigationTitleView(view, item);
}

void NXCommUnitClass::customBackButton(const std::shared_ptr<ui::NavigationItem>& item,
                                       const std::shared_ptr<ui::Object>& controller,
                                       std::function<void()> action) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect(4, 7, 14, 27));
  button->setBackgroundImage(ui::Image::named("backcomm.png"));
  // The action is tied to the controller through the styling helper, which is what limits it to
  // the controller's lifetime.
  styling::connectAction(*button, controller, std::move(action));
  // The button replaces any left bar item the navigation item already had.
  item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}
