#pragma once
// The application started as the phone starts it, against the loopback cloud (which also answers as
// WeChat's OAuth host, under the name "localhost"), with no account kept on the phone: the sign-in screen
// is the root once the splash is over. Helpers type and tap as a person would.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "User/signin/NXUserLogAndRegisterViewController.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "tests/app/ShellFixture.h"

namespace accounttest {

class AccountFixture : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::Configuration::shared().set("wechat.oauthHost", sim->url("localhost"));
  }

  // Launched without an account and past the splash: the sign-in screen is on top.
  std::shared_ptr<NXUserLogAndRegisterViewController> openSignIn() {
    launch();
    passSplash();
    return signInScreen();
  }
  std::shared_ptr<NXUserLogAndRegisterViewController> signInScreen() const {
    return std::dynamic_pointer_cast<NXUserLogAndRegisterViewController>(topScreen());
  }
  // The account and password typed on the sign-in screen, and its button tapped.
  void signIn(const std::string& account, const std::string& password) {
    auto screen = signInScreen();
    typeInto(screen->NuvexaIDTextField, account);
    typeInto(screen->passwordTextField, password);
    tapOutside();
    tap(screen->loginButton);
    answer();
  }

  // Taps the field and types into it, as a person would.
  void typeInto(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    driver.tap(*field);
    driver.type(text);
  }
  // A tap on an empty part of the screen: editing ends and the keyboard goes.
  void tapOutside() {
    driver.tapAt({160, 30});
    driver.settle();
  }
  void tap(const std::shared_ptr<ui::Button>& button) {
    driver.tap(*button);
    driver.settle();
  }
  // Lets the cloud's answers arrive and the screens settle.
  void answer() {
    runUntilIdle();
    driver.settle();
    runUntilIdle();
  }
  // The alert on top as "title|message", or "" when none is up.
  std::string alert() const {
    return driver.topAlert() ? driver.alertTitle() + "|" + driver.alertMessage() : "";
  }
  // With NX_RENDERS naming a folder, the screen as it stands is written there as <name>.png to look at.
  void render(const std::string& name) {
    driver.settle();
    if (const char* folder = std::getenv("NX_RENDERS"))
      driver.screenshot(std::filesystem::path(folder) / (name + ".png"), 2);
  }
  void dismissAlert() {
    driver.pressAlertButton(0);
    driver.settle();
  }
};

}  // namespace accounttest
