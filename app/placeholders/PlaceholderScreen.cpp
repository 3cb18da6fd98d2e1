/*
 * Opens screens by name, falling back to a titled empty page that keeps the requested name and
 * arguments when the registry makes nothing.
 */
#include "app/placeholders/PlaceholderScreen.h"

#include "platform/ui/interface/InterfaceOwners.h"

namespace {

// Lets the "PlaceholderScreen" interface file build one, with an empty name and title.
const ui::InterfaceOwnerRegistration kInterface("PlaceholderScreen",
                                                [] { return std::make_shared<PlaceholderScreen>("", ""); });

}  // namespace

PlaceholderScreen::PlaceholderScreen(std::string screenName, std::string title, ScreenArguments arguments)
    : ViewController("PlaceholderScreen"),
      screenName_(std::move(screenName)),
      pageTitle_(std::move(title)),
      arguments_(std::move(arguments)) {
  outlet("titleLabel", titleLabel_);
}

void PlaceholderScreen::viewDidLoad() {
  if (titleLabel_) titleLabel_->setText(pageTitle_);
}

std::shared_ptr<ui::ViewController> openScreen(const std::string& name, const std::string& title,
                                               const ScreenArguments& arguments) {
  // A registered maker that answers null also leads to the placeholder.
  if (auto screen = ScreenRegistry::make(name, arguments)) return screen;
  return std::make_shared<PlaceholderScreen>(name, title, arguments);
}
