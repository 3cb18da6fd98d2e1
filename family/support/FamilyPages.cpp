/*
 * Builds a right bar button that holds only a weak reference to its page, so a tap after the page
 * is gone runs nothing. Liveness is checked at each tap, not when the button is made.
 */
#include "family/support/FamilyPages.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/ViewController.h"

namespace family_pages {

namespace {

const ui::Color kRightButtonTint = ui::Color::rgb(255, 102, 51);

}  // namespace

void setRightButton(ui::ViewController& page, const std::string& key, std::function<void()> action) {
  platform::Liveness alive = page.weak_from_this();
  auto button = std::make_shared<ui::BarButtonItem>(platform::localized(key), ui::BarButtonItemStyle::Plain,
                                                    [alive, action = std::move(action)](ui::BarButtonItem&) {
                                                      if (!alive.expired()) action();
                                                    });
  button->setTintColor(kRightButtonTint);
  // Replaces any right button the page's navigation item already had.
  page.navigationItem()->setRightBarButtonItem(button);
}

}  // namespace family_pages
