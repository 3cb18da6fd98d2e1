// The window's start as scripts/run makes it, again and again on one data folder: the first start on a
// fresh folder signs the demo's account in, and the next ones keep it; once the person has signed another
// account in, become a guest or logged out, every later start finds the phone as they left it, and the
// demo's account is not asked for.

#include <gmock/gmock.h>

#include "app/window/ApplicationStart.h"
#include "tests/app/ShellFixture.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Only a cloud that never answers reaches it; a busy machine comes well within it.
constexpr double kCloudTimeLimitSeconds = 60;
constexpr char kSignInScreen[] = "NXUserLogAndRegisterViewController";

// What the person did with the phone after its first start.
enum class Change { signedInAnotherAccount, becameAGuest, loggedOut };

struct LeftAs {
  const char* name;
  Change change;
  std::string currentUser;  // "CurrentUserKey" at every later start
  bool homeShows;           // else the sign-in screen
};

void PrintTo(const LeftAs& left, std::ostream* out) {
  *out << left.name;
}

class WindowStartTest : public shelltest::ShellFixture, public ::testing::WithParamInterface<LeftAs> {
 protected:
  // One start of the window: its preparation, then the start-up past the splash.
  void startWindow() {
    DemoStart start = prepareDemoStartWithoutWaiting(kCloudTimeLimitSeconds);
    EXPECT_EQ(start.failure, "");
    launch();
    passSplash();
  }
  void restart() {
    restartProcess();
    requestsBefore_ = sim->requests().size();
  }
  void change(Change what) {
    switch (what) {
      case Change::signedInAnotherAccount:
        keepAccount(shelltest::kHolderName);
        break;
      case Change::becameAGuest:
        NXUserDatabaseControllerYQ::createGuestUser();
        ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save());
        NXUserDatabaseControllerYQ::setCurrentUser("Guest");
        break;
      case Change::loggedOut:
        // As a logout leaves the phone: nobody current, the account's row kept for its next sign-in.
        NXUserDatabaseControllerYQ::setCurrentUser("0");
        break;
    }
  }

  // The requests ("word queue") naming the account `name` the cloud received since the last restart.
  std::vector<std::string> requestsSinceRestartFor(const std::string& name) const {
    std::vector<std::string> seen;
    std::vector<cloudsim::SimRecordedRequest> all = sim->requests();
    for (std::size_t i = requestsBefore_; i < all.size(); ++i) {
      auto account = all[i].form.find("Un");
      if (account == all[i].form.end() || account->second != name) continue;
      auto queue = all[i].form.find("QueueNum");
      seen.push_back(all[i].word + " " + (queue == all[i].form.end() ? "-" : queue->second));
    }
    return seen;
  }
  std::string demoAccount() const { return platform::Configuration::shared().string("demo.account"); }
  std::string shownScreen() const {
    if (topScreen() && topScreen() == home()) return "home";
    return topPlaceholder() ? topPlaceholder()->screenName() : "<other>";
  }

 private:
  std::size_t requestsBefore_ = 0;
};

TEST_P(WindowStartTest, LaterStartsFindThePhoneAsThePersonLeftIt) {
  const LeftAs& left = GetParam();
  startWindow();
  EXPECT_EQ(defaultsText("CurrentUserKey"), demoAccount());
  EXPECT_EQ(shownScreen(), "home");
  EXPECT_TRUE(sim->store().account(demoAccount()));
  // Kept: the start-up signs it in, the preparation only asks whether the cloud knows it.
  restart();
  startWindow();
  EXPECT_EQ(defaultsText("CurrentUserKey"), demoAccount());
  EXPECT_EQ(shownScreen(), "home");
  std::vector<std::string> demoRequests = requestsSinceRestartFor(demoAccount());
  EXPECT_THAT(demoRequests, Contains("userexist 0"));
  EXPECT_THAT(demoRequests, Contains("verify 118"));
  EXPECT_THAT(demoRequests, Not(Contains("verify 0")));

  change(left.change);
  for (int start = 3; start <= 4; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    restart();
    startWindow();
    EXPECT_EQ(defaultsText("CurrentUserKey"), left.currentUser);
    EXPECT_EQ(shownScreen(), left.homeShows ? "home" : kSignInScreen);
    EXPECT_THAT(requestsSinceRestartFor(demoAccount()), IsEmpty());
    if (left.homeShows) {
      EXPECT_THAT(requestsSinceRestartFor(left.currentUser), Contains("verify 118"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WindowStartTest,
    ::testing::Values(LeftAs{"AnotherAccount", Change::signedInAnotherAccount, shelltest::kHolderName, true},
                      LeftAs{"Guest", Change::becameAGuest, "Guest", false},
                      LeftAs{"LoggedOut", Change::loggedOut, "0", false}),
    [](const ::testing::TestParamInfo<LeftAs>& info) { return std::string(info.param.name); });

}  // namespace
