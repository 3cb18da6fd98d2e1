/*
 * Registers the launch screen's controller under its interface name and fits the launch picture to
 * the phone's height when asked.
 */
#include "app/views/LaunchScreenView.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("LaunchScreenView",
                                                [] { return std::make_shared<LaunchScreenView>(); });

}  // namespace

void LaunchScreenView::showLaunchPicture() {
  auto picture = loadingImageView();
  if (!picture) return;
  // An iPad never counts as short, so it gets the 568-high picture whatever the screen check would
  // say.
  bool shortPhone = platform::DeviceFacts::current().model != "iPad" && ui::Screen::isShortPhone();
  picture->setFrame(shortPhone ? ui::Rect{0, 0, 320, 480} : ui::Rect{0, 0, 320, 568});
  picture->setImage(ui::Image::named(shortPhone ? "loading-3.5.png" : "loading-4.png"));
}
