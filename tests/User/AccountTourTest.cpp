// The tour with the account screens: it begins at the sign-in screen, signs the demo's account in through it
// (the cloud holds its whole profile), and ends with the logout, the forgotten password, the WeChat and
// Xiaomi sign-ins and a new registration through the profile completion.

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

#include "app/tour/TourRunner.h"
#include "tests/User/AccountFixture.h"
#include "tests/support/TourPictures.h"
#include "tools/cloud-sim/SimDemoAccount.h"

namespace {

class AccountTourTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    cloudsim::seedDemoAccount(sim->store(), *cloudsim::demoAccountOf(platform::Configuration::defaultFile()));
  }
};

TEST_F(AccountTourTest, StartsAtTheSignInScreenAndEndsWithANewRegistration) {
  std::filesystem::path pictures = dataDirectory() / "tour";
  ASSERT_EQ(runTour(pictures), 0);
  std::vector<std::string> names = nxtest::tourStopNames(pictures);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "sign-in");
  EXPECT_THAT(names, ::testing::IsSupersetOf({"sign-in-after-logout", "forgotten-password", "sign-in-wechat",
                                              "wechat-me", "sign-in-xiaomi", "xiaomi-me"}));
  auto wizard = std::find(names.begin(), names.end(), "wizard-birthday");
  ASSERT_NE(wizard, names.end()) << "the new registration passes the profile completion";
  EXPECT_EQ(*std::prev(wizard), "register-done");
  EXPECT_EQ(names.back(), "registered-home");
}

}  // namespace
