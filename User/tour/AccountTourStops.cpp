// The tour's account screens. First, after the splash, the sign-in screen (nobody is signed in on the
// tour's phone): the demo's account signs in by number and password and, its profile being incomplete,
// passes the profile completion into the home screen. Last, from the home screen: the profile editor, the
// change of password, the logout back to the sign-in screen, and a new registration to the home screen.

#include <optional>
#include <string>

#include "User/edit/NXUserEditViewController.h"
#include "User/password/NXChangePasswordViewController.h"
#include "User/register/NXUserRegister1ViewController.h"
#include "User/register/NXUserRegister2ViewController.h"
#include "User/register/NXUserRegister3ViewController.h"
#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "User/wizard/NXUserRegister4ViewController.h"
#include "User/wizard/NXUserRegister8ViewController.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/tour/TourStops.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/views/Button.h"

namespace {

constexpr double kCloudAnswerSeconds = 2;
constexpr char kTourPhone[] = "15900002222";
constexpr char kTourPassword[] = "tour-pass-1";

template <class Screen>
std::shared_ptr<Screen> top() {
  auto navigation = NXNavigationViewController::sharedNXNavigationWithRootViewController(nullptr);
  return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
}

void answered(TourGuide& tour) {
  tour.wait(kCloudAnswerSeconds);
  tour.settle();
}

void tapText(TourGuide& tour, const std::string& text) {
  tour.driver().tapText(text);
  tour.settle();
}

// The SMS code the loopback cloud would have sent to the number.
std::string smsCode(const std::string& number) {
  std::string cloud = platform::Configuration::shared().string("cloud.hosts.china");
  net::HttpResult result =
      net::HttpClient::shared().perform(net::HttpRequest::get(cloud + "/sim/sms/" + number));
  std::optional<platform::Value> answer =
      result.ok() ? platform::parseJson(result.response->body) : std::nullopt;
  return answer ? (*answer)["code"].stringValue() : "";
}

// From the wizard's birthday step to the home screen, a picture of each step.
void completeProfile(TourGuide& tour, bool snaps) {
  if (!top<NXUserRegister4ViewController>()) return;
  for (const char* step : {"wizard-birthday", "wizard-weight", "wizard-height", "wizard-sex"}) {
    if (snaps) tour.snap(step);
    tapText(tour, "下一步");
  }
  if (snaps) tour.snap("wizard-nickname");
  tapText(tour, "进入应用");
  answered(tour);
}

const TourStopRegistration kSignIn(105, "sign-in", [](TourGuide& tour) {
  tour.wait(4.0);
  tour.settle();
  auto screen = top<NXUserLogAndRegisterViewController>();
  if (!screen) return;
  tour.snap("sign-in");
  const platform::Configuration& configuration = platform::Configuration::shared();
  screen->NuvexaIDTextField->setText(configuration.string("demo.account"));
  screen->passwordTextField->setText(configuration.string("demo.password"));
  tour.driver().tap(*screen->loginButton);
  answered(tour);
  completeProfile(tour, true);
});

const TourStopRegistration kAccounts(700, "accounts", [](TourGuide& tour) {
  std::shared_ptr<HomeScreen> home = tour.backToHome();
  if (!home) return;
  auto navigation = home->viewController()->navigationController();
  navigation->pushViewController(std::make_shared<NXUserEditViewController>(), true);
  tour.settle();
  tour.snap("profile-editor");
  navigation->pushViewController(std::make_shared<NXChangePasswordViewController>(), true);
  tour.settle();
  tour.snap("change-password");
  navigation->popViewController(true);
  tour.settle();

  auto editor = top<NXUserEditViewController>();
  if (!editor) return;
  tour.driver().tap(*editor->logoutButton);
  tour.settle();
  tour.snap("logout-confirmation");
  tour.driver().pressAlertButton("退出当前账户");
  tour.settle();
  tour.snap("sign-in-after-logout");

  auto signIn = top<NXUserLogAndRegisterViewController>();
  if (!signIn) return;
  tour.driver().tap(*signIn->createButton);
  tour.settle();
  auto step1 = top<NXUserRegister1ViewController>();
  if (!step1) return;
  step1->phoneTextField->setText(kTourPhone);
  tour.snap("register-number");
  tapText(tour, "下一步");
  answered(tour);
  auto step2 = top<NXUserRegister2ViewController>();
  if (!step2) return;
  tour.snap("register-code");
  step2->verifyCodeTextField->setText(smsCode(kTourPhone));
  tapText(tour, "下一步");
  answered(tour);
  auto step3 = top<NXUserRegister3ViewController>();
  if (!step3) return;
  step3->passwordTextField->setText(kTourPassword);
  step3->passwordTextFieldCopy->setText(kTourPassword);
  tour.snap("register-password");
  tour.driver().tap(*step3->nextButton);
  answered(tour);
  tour.snap("register-done");
  tour.driver().pressAlertButton(0);
  tour.settle();
  completeProfile(tour, false);
  tour.snap("registered-home");
});

}  // namespace
