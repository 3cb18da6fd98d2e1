// Bar buttons: back, add, done, and the titles and visibility of the bar items.

#include "common/styling/NXCommUIClass.h"
#include "common/styling/StylingSupport.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/views/Button.h"

namespace {

// Wraps the button as a bar item's custom view; hideCustomView later reaches the button again
// through customView().
std::shared_ptr<ui::BarButtonItem> holding(const std::shared_ptr<ui::View>& view) {
  return std::make_shared<ui::BarButtonItem>(view);
}

// Only items that carry a custom view can be hidden this way. A missing item, or an item with a
// plain title, is left as it is.
void hideCustomView(const std::shared_ptr<ui::BarButtonItem>& barItem, bool hidden) {
  if (barItem && barItem->customView()) barItem->customView()->setHidden(hidden);
}

}  // namespace

void NXCommUIClass::customBackButton(const std::shared_ptr<ui::NavigationItem>& item,
                                     const std::shared_ptr<ui::Object>& controller, Action action) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect(4, 7, 18, 18));
  button->setBackgroundImage(ui::Image::named("backcomm.png"));
  // connectAction returns at once for an empty action, so a back button built without an action is
  // shown but does nothing. The controller is held only weakly.
  styling::connectAction(*button, controller, std::move(action));
  item->setLeftBarButtonItem(holding(button));
}

void NXCommUIClass::customAddButton(const std::shared_ptr<ui::NavigationItem>& item,
                                    const std::shared_ptr<ui::Object>& controller, Action action) {
  // The 44 x 44 frame with 7-point insets on every side leaves a 30 x 30 area for the picture (44
  // - 2 x 7).
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect(265, 0, 44, 44));
  button->setImage(ui::Image::named("心.png"));
  button->setImageEdgeInsets(ui::EdgeInsets{7, 7, 7, 7});
  styling::connectAction(*button, controller, std::move(action));
  item->setRightBarButtonItem(holding(button));
}

void NXCommUIClass::customDoneButton(const std::shared_ptr<ui::NavigationItem>& item,
                                     const std::shared_ptr<ui::Object>& controller, Action action) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect(276, 30, 44, 44));
  button->setTitle(platform::localized("Done"));
  button->setTitleColor(styling::doneBlueColor());
  styling::connectAction(*button, controller, std::move(action));
  item->setRightBarButtonItem(holding(button));
}

void NXCommUIClass::customHideBackButton(bool hidden, const std::shared_ptr<ui::NavigationItem>& item) {
  // Only the button's view is hidden, and the item stays on the navigation item, so showing it
  // again needs no rebuild.
  hideCustomView(item->leftBarButtonItem(), hidden);
}

void NXCommUIClass::customHideRightButton(bool hidden, const std::shared_ptr<ui::NavigationItem>& item) {
  hideCustomView(item->rightBarButtonItem(), hidden);
}

// The phone leaves the controller and action of these two unused: only the existing item's title changes.
void NXCommUIClass::customRightTitleButton(const std::shared_ptr<ui::NavigationItem>& item,
                                           const std::string& title, const std::shared_ptr<ui::Object>&,
                                           Action) {
  // When the item has no right bar item, the call does nothing; no item is created.
  if (item->rightBarButtonItem()) item->rightBarButtonItem()->setTitle(title);
}

void NXCommUIClass::customLeftTitleButton(const std::shared_ptr<ui::NavigationItem>& item,
                                          const std::string& title, const std::shared_ptr<ui::Object>&,
                                          Action) {
  if (item->leftBarButtonItem()) item->leftBarButtonItem()->setTitle(title);
}

void NXCommUIClass::reduceNavigationTitleButtonFont(const std::shared_ptr<ui::NavigationItem>& item) {
  // Both sides get 13-point system titles, their colour is left unchanged (nullopt), and a side
  // with no item is skipped.
  for (const auto& barItem : {item->leftBarButtonItem(), item->rightBarButtonItem()}) {
    if (barItem) barItem->setTitleTextAttributes(ui::TextAttributes{ui::Font::systemFont(13), std::nullopt});
  }
}
