/*
 * Helpers that build and open the account screens. `push` and `pop` work only through the
 * navigation that holds the screen. `make` builds a screen from its registered name.
 * `dressNavigation` and `onTapAnywhere` set up a screen's bar and taps. `showBusyCover` shows or
 * hides a cover and its spinner together. `wizardRecord` hands out a reference into the
 * application delegate's shared state, so every caller reads and writes the same dictionary.
 */
#include "User/common/AccountScreens.h"

#include "common/shell/ApplicationDelegateState.h"
#include "common/shell/ScreenRegistry.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/View.h"

namespace account_screens {

void push(ui::ViewController& from, std::shared_ptr<ui::ViewController> next) {
  auto navigation = from.navigationController();
  if (!next || !navigation) return;
  // The tint is set on the shared bar before the push, so the new screen appears with a white bar.
  navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  navigation->pushViewController(std::move(next), true);
}

void pop(ui::ViewController& screen) {
  auto navigation = screen.navigationController();
  // The top-of-stack check keeps a late call from a screen that is no longer on top from popping
  // some other screen.
  if (navigation && navigation->topViewController().get() == &screen) navigation->popViewController(true);
}

std::shared_ptr<ui::ViewController> make(const char* name) {
  return ScreenRegistry::make(name);
}

void dressNavigation(ui::ViewController& screen, const std::string& title, std::function<void()> back) {
  NXCommUIClass::customNavigationTitle(title, screen.navigationItem(), kTitleMargin);
  // The screen itself goes in as the button's target, next to the `back` callback.
  if (back)
    NXCommUIClass::customBackButton(screen.navigationItem(), screen.strongAs<ui::Object>(), std::move(back));
}

void onTapAnywhere(ui::ViewController& screen, std::function<void()> tapped) {
  auto tap = std::make_shared<ui::TapGestureRecognizer>(
      [tapped = std::move(tapped)](ui::GestureRecognizer&) { tapped(); });
  // With cancelling off, the tap runs `tapped` and the touch still reaches the button or field
  // underneath.
  tap->setCancelsTouchesInView(false);
  screen.view()->addGestureRecognizer(tap);
}

void showBusyCover(const std::shared_ptr<ui::View>& cover,
                   const std::shared_ptr<ui::ActivityIndicatorView>& spinner, bool busy) {
  // A busy request without a spinner changes nothing. A request that is not busy still hides the
  // cover when there is no spinner.
  if (busy && !spinner) return;
  if (cover) cover->setHidden(!busy);
  if (!spinner) return;
  if (busy) {
    spinner->startAnimating();
  } else {
    spinner->stopAnimating();
  }
}

platform::Value& wizardRecord() {
  platform::Value& record = ApplicationDelegateState::shared().loginUserInfoDic;
  // Anything that is not a dictionary, null included, is replaced by an empty dictionary in the
  // shared state. The returned reference therefore always points at a dictionary.
  if (!record.isDictionary()) record = platform::Value::makeDictionary();
  return record;
}

}  // namespace account_screens
