// The tour's account screens. First, after the splash, the sign-in screen (nobody is signed in on the
// tour's phone): the demo's account signs in by number and password into the home screen (through the
// profile completion, should its profile be incomplete). Last, from the home screen: the profile editor, the
// change of password, the logout back to the sign-in screen, the forgotten-password panel, the WeChat and
// Xiaomi sign-ins (each a new account through the profile completion, then signed out), and a new
// registration through the profile completion to the home screen.

#include <optional>
#include <stdexcept>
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

// From the home screen through the profile editor's logout to the sign-in screen.
void signOut(TourGuide& tour, const char* pictureOfTheConfirmation) {
  std::shared_ptr<HomeScreen> home = tour.backToHome();
  if (!home) throw std::runtime_error("no home screen to sign out from");
  home->viewController()->navigationController()->pushViewController(
      std::make_shared<NXUserEditViewController>(), true);
  tour.settle();
  auto editor = top<NXUserEditViewController>();
  if (!editor) throw std::runtime_error("the profile editor did not open");
  tour.driver().tap(*editor->logoutButton);
  tour.settle();
  if (pictureOfTheConfirmation) tour.snap(pictureOfTheConfirmation);
  tour.driver().pressAlertButton("退出当前账户");
  tour.settle();
  if (!top<NXUserLogAndRegisterViewController>())
    throw std::runtime_error("the logout did not end on the sign-in screen");
}

// A sign-in with another service's account: its button, the wait for the service and the cloud, the
// profile completion of the new account, its Me page, and the logout.
void signInWith(TourGuide& tour, const std::string& service,
                std::shared_ptr<ui::Button> NXUserLogAndRegisterViewController::*button) {
  auto screen = top<NXUserLogAndRegisterViewController>();
  if (!screen || !(screen.get()->*button)) throw std::runtime_error("no " + service + " button");
  tour.driver().tap(*(screen.get()->*button));
  tour.snap("sign-in-" + service);
  answered(tour);
  completeProfile(tour, false);
  if (!HomeScreen::sharedHomePage() || top<NXUserLogAndRegisterViewController>())
    throw std::runtime_error("the " + service + " sign-in did not reach the home screen");
  // The Me page shows whom the service signed in.
  tapText(tour, "我的");
  tour.snap(service + "-me");
  signOut(tour, nullptr);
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
  completeProfile(tour, false);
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
  signOut(tour, "logout-confirmation");
  tour.snap("sign-in-after-logout");
});

// The panel asks the cloud to send the password of the number typed into it.
const TourStopRegistration kForgottenPassword(710, "forgotten password", [](TourGuide& tour) {
  auto screen = top<NXUserLogAndRegisterViewController>();
  if (!screen) throw std::runtime_error("no sign-in screen");
  tour.driver().tap(*screen->fogetPasswordButton);
  tour.settle();
  tour.driver().tap(*screen->confirmPWTextfiled);
  tour.driver().type(platform::Configuration::shared().string("demo.account"));
  tour.snap("forgotten-password");
  tour.driver().tap(*screen->confirmPWBtn);
  answered(tour);
  if (!tour.driver().topAlert()) throw std::runtime_error("the forgotten password was not answered");
  tour.snap("forgotten-password-sent");
  tour.driver().pressAlertButton(0);
  tour.settle();
});

const TourStopRegistration kWeChat(720, "WeChat sign-in", [](TourGuide& tour) {
  signInWith(tour, "wechat", &NXUserLogAndRegisterViewController::wechartBtn);
});

const TourStopRegistration kXiaomi(730, "Xiaomi sign-in", [](TourGuide& tour) {
  signInWith(tour, "xiaomi", &NXUserLogAndRegisterViewController::xiaomiButton);
});

const TourStopRegistration kRegistration(790, "registration", [](TourGuide& tour) {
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
  completeProfile(tour, true);
  tour.snap("registered-home");
});

}  // namespace
