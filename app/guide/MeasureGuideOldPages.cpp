/*
 * Runs the three older guide pages through MeasureGuideOldPage. Each subclass only passes its
 * interface name and page number. viewDidLoad sets the title, whose action returns to the home
 * screen, and adds a right swipe that goes back one screen. On every page but 4 it also adds a
 * left swipe that acts like the next button. The button pushes page 3 after page 2 and page 4
 * after page 3. On page 4 it leads to the home screen's Measure module.
 */
#include "app/guide/MeasureGuideOldPages.h"

#include "app/guide/MeasureGuide.h"
#include "app/me/PhoneScreen.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/PushedPage.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/View.h"

namespace {

const ui::InterfaceOwnerRegistration kMeasureGuideSecendViewControllerInterface(
    "MeasureGuideSecendViewController", [] { return std::make_shared<MeasureGuideSecendViewController>(); });
const ui::InterfaceOwnerRegistration kMeasureGuideThirdViewControllerInterface(
    "MeasureGuideThirdViewController", [] { return std::make_shared<MeasureGuideThirdViewController>(); });
const ui::InterfaceOwnerRegistration kMeasureGuideFourthViewControllerInterface(
    "MeasureGuideFourthViewController", [] { return std::make_shared<MeasureGuideFourthViewController>(); });

constexpr int kLastPage = 4;

}  // namespace

MeasureGuideOldPage::MeasureGuideOldPage(const std::string& className, int page)
    : ViewController(isPhoneScreenHigh(568) ? className : className + "_3.5"), page_(page) {
  // Binds the button action by the selector name used in the interface file.
  action("nextButtonPressed:", [this](ui::Object& sender) { nextButtonPressed(sender); });
}

void MeasureGuideOldPage::viewDidLoad() {
  showPageTitle(*this, "测量指导", [this] { backToSettingsPage(); });
  // The swipe handlers hold only a weak pointer, so once the page is gone they do nothing.
  std::weak_ptr<MeasureGuideOldPage> weak =
      std::dynamic_pointer_cast<MeasureGuideOldPage>(strongAs<ui::Object>());
  auto right = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->back();
  });
  right->setDirection(ui::SwipeDirection::Right);
  view()->addGestureRecognizer(right);
  // Page 4 gets no left swipe, so only its button leads on to the Measure module.
  if (page_ == kLastPage) return;
  auto left = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->handleSwipeFrom(recognizer);
  });
  left->setDirection(ui::SwipeDirection::Left);
  view()->addGestureRecognizer(left);
}

void MeasureGuideOldPage::back() {
  popPage(*this);
}

void MeasureGuideOldPage::backToSettingsPage() {
  std::shared_ptr<HomeScreen> home = HomeScreen::existingHomePage();
  // If either the navigation controller or the home page is missing, nothing happens.
  if (auto navigation = navigationController(); navigation && home)
    navigation->popToViewController(home->viewController().get(), true);
}

void MeasureGuideOldPage::nextButtonPressed(ui::Object&) {
  std::shared_ptr<ui::ViewController> next;
  if (page_ == 2) next = std::make_shared<MeasureGuideThirdViewController>();
  if (page_ == 3) next = std::make_shared<MeasureGuideFourthViewController>();
  // Page 4 leaves next null and goes to the Measure module. Any page number other than 2 or 3 does
  // the same.
  if (!next) {
    goToMeasureModule();
    return;
  }
  if (auto navigation = navigationController()) navigation->pushViewController(next, true);
}

void MeasureGuideOldPage::handleSwipeFrom(ui::GestureRecognizer&) {
  // Passes the page itself as the sender. nextButtonPressed ignores the sender.
  nextButtonPressed(*this);
}
