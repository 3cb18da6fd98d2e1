// The tour with the account screens: it begins at the sign-in screen, signs the demo's account in through it
// and the profile completion, and ends with the logout and a new registration.

#include <gmock/gmock.h>

#include "app/tour/TourRunner.h"
#include "tests/User/AccountFixture.h"

namespace {

class AccountTourTest : public accounttest::AccountFixture {};

TEST_F(AccountTourTest, StartsAtTheSignInScreenAndEndsWithANewRegistration) {
  std::filesystem::path pictures = dataDirectory() / "tour";
  ASSERT_EQ(runTour(pictures), 0);
  // The pictures by name, in the tour's order, without their numbers.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(pictures))
    files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  std::vector<std::string> names;
  for (const std::string& file : files) names.push_back(file.substr(3, file.size() - 7));
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "sign-in");
  EXPECT_EQ(names[1], "wizard-birthday");
  EXPECT_THAT(names, ::testing::Contains("sign-in-after-logout"));
  EXPECT_EQ(names.back(), "registered-home");
}

}  // namespace
