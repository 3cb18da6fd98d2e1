// The tour with the account screens: it begins at the sign-in screen, signs the demo's account in through it
// and the profile completion, and ends with the logout and a new registration.

#include <gmock/gmock.h>

#include "app/tour/TourRunner.h"
#include "tests/User/AccountFixture.h"
#include "tests/support/TourPictures.h"

namespace {

class AccountTourTest : public accounttest::AccountFixture {};

TEST_F(AccountTourTest, StartsAtTheSignInScreenAndEndsWithANewRegistration) {
  std::filesystem::path pictures = dataDirectory() / "tour";
  ASSERT_EQ(runTour(pictures), 0);
  std::vector<std::string> names = nxtest::tourStopNames(pictures);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "sign-in");
  EXPECT_EQ(names[1], "wizard-birthday");
  EXPECT_THAT(names, ::testing::Contains("sign-in-after-logout"));
  EXPECT_EQ(names.back(), "registered-home");
}

}  // namespace
