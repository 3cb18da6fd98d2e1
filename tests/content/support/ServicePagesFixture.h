#pragma once
// The content and service pages as a person meets them: the application's services, an account holder
// signed in to a simulated cloud on loopback (which also serves the doctor-questions page), and the home
// screen in a key window on the virtual clock. Pages are pushed by name, as their openers push them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/home/HomePageViewController.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "store/model/User.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/CloudSim.h"

namespace servicepagestest {

inline constexpr char kHolderName[] = "13912345678";
inline constexpr char kHolderPassword[] = "s3cret-1";

class ServicePagesFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The account holder, signed in to the cloud and kept on the phone as the sign-in screens leave it.
  std::shared_ptr<User> signIn();
  // The home screen in a window.
  void showHome();
  // Pushes the screen registered under the name and lets it settle; the screen, or null.
  template <class Screen>
  std::shared_ptr<Screen> open(const std::string& name) {
    return std::dynamic_pointer_cast<Screen>(openScreen(name));
  }
  std::shared_ptr<ui::ViewController> topScreen() const;
  std::shared_ptr<HomePageViewController> home() const { return HomePageViewController::sharedHomePage(); }
  // Writes the screen as it stands to the build's render folder, to be looked at.
  void render(const std::string& name) const;

  std::int64_t holderNumber() const { return holderNumber_; }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<ui::Window> window;
  ui::testing::UiDriver driver;

 private:
  std::shared_ptr<ui::ViewController> openScreen(const std::string& name);
  std::int64_t holderNumber_ = 0;
};

}  // namespace servicepagestest
