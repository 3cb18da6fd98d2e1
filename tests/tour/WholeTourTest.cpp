// The program's whole tour: every stop a person can reach, in order, each starting from where the one before
// left the application (a modal left open by one stop would hide every later screen).

#include <gmock/gmock.h>

#include <filesystem>

#include "app/tour/TourRunner.h"
#include "platform/foundation/Configuration.h"
#include "tests/app/ShellFixture.h"
#include "tests/support/TourPictures.h"
#include "tools/cloud-sim/SimDemoAccount.h"

namespace {

class WholeTourTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::Configuration::shared().set("wechat.oauthHost", sim->url("localhost"));
    // As scripts/run starts it: the cloud holds the demo's account with its whole profile.
    cloudsim::seedDemoAccount(sim->store(), *cloudsim::demoAccountOf(platform::Configuration::defaultFile()));
  }
};

TEST_F(WholeTourTest, EveryStopRunsInOrderFromTheSignInToANewRegistration) {
  std::filesystem::path pictures = dataDirectory() / "tour";
  ASSERT_EQ(runTour(pictures), 0);
  std::vector<std::string> names = nxtest::tourStopNames(pictures);
  // One stop a line, in the order the tour passes them.
  // clang-format off
  EXPECT_THAT(names, ::testing::ElementsAre(
      "splash",
      "sign-in",
      "home-measure",
      "home-history",
      "home-discover",
      "home-me",
      "measure-not-connected",
      "measure-searching",
      "measure-no-monitor",
      "measure-connected",
      "measuring-inflating",
      "measuring-wave",
      "result-measured",
      "result-level-2",
      "result-marked",
      "angle-gauge",
      "frame-animation",
      "triple-idle",
      "triple-series",
      "triple-interval",
      "triple-measuring",
      "triple-check",
      "history",
      "history-bp-list",
      "history-bp-list-editing",
      "history-pulse-list",
      "share-sheet",
      "share-sheet-page-2",
      "share-mail",
      "discover-tips-list",
      "discover-web-page",
      "discover-native-article",
      "food-grid",
      "discover-questions",
      "discover-questions-answer-3",
      "me",
      "me-preferences",
      "me-unit-kpa",
      "me-guide-1",
      "me-guide-4",
      "me-devices",
      "me-device-info",
      "me-feedback",
      "me-feedback-sent",
      "me-doctor-guide",
      "me-doctor",
      "me-doctor-questions",
      "me-about",
      "me-about-call",
      "wifi-setup-guide",
      "wifi-setup-bound",
      "wifi-monitor-page",
      "wifi-scan",
      "wifi-scan-read",
      "family-list-empty",
      "family-add",
      "family-list",
      "family-member",
      "family-member-editing",
      "reminder-members",
      "reminder-list",
      "reminder-list-editing",
      "reminder-list-swiped",
      "reminder-editor",
      "reminder-repeat",
      "reminder-repeat-monday",
      "reminder-message",
      "reminder-message-typed",
      "reminder-message-limit",
      "profile-editor",
      "change-password",
      "logout-confirmation",
      "sign-in-after-logout",
      "forgotten-password",
      "forgotten-password-sent",
      "sign-in-wechat",
      "wechat-me",
      "sign-in-xiaomi",
      "xiaomi-me",
      "measure-guest",
      "result-guest",
      "register-number",
      "register-code",
      "register-password",
      "register-done",
      "wizard-birthday",
      "wizard-weight",
      "wizard-height",
      "wizard-sex",
      "wizard-nickname",
      "registered-home"));
  // clang-format on

  // The member's reminder list exchanged her reminders with the cloud, addressed to the shipped monitor.
  const std::string monitor = platform::Configuration::shared().string("reminders.deviceId");
  EXPECT_EQ(monitor.size(), 12u);
  for (const char* word : {"setDeviceConfig", "getDeviceConfig"}) {
    SCOPED_TRACE(word);
    std::vector<cloudsim::SimRecordedRequest> requests = sim->requestsFor(word);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form.at("mDeviceId"), monitor);
  }
  EXPECT_EQ(sim->requestsFor("setDeviceConfig")[0].form.at("OperateFlag"), "DeleteRemind");
  EXPECT_EQ(sim->requestsFor("getDeviceConfig")[0].form.at("OperateFlag"), "getMeasureRemind");
}

}  // namespace
