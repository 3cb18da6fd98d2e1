// The update check against the loopback store lookup: when it looks, what it asks by, what it keeps and
// what it concludes.

#include <gmock/gmock.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/settings/UpdateCheckFixture.h"

namespace settingstest {
namespace {

using ::testing::ElementsAre;

// Seconds in a day.
constexpr double kDay = 86400;

class UpdateCheckTest : public UpdateCheckFixture {};

TEST_F(UpdateCheckTest, FirstLaunchAsksByBundleKeepsTheIdentifierAndThenAsksByIt) {
  launch();
  ASSERT_EQ(lookups(), 1u);
  cloudsim::SimRecordedRequest first = sim->requestsFor("lookup")[0];
  EXPECT_EQ(first.group, "CN");
  EXPECT_EQ(first.form, (cloudsim::SimForm{{"bundleId", kBundle}}));
  EXPECT_EQ(defaultsText(kVernioAppStoreIDKey), std::to_string(kTrackId));
  EXPECT_EQ(defaultsText(kVernioLastVersionCheckedKey), "2.9");
  // The last-checked time is the moment of this launch, since the loop's clock has not moved.
  EXPECT_EQ(platform::UserDefaults::standard().object(kVernioLastCheckedKey),
            platform::Value(platform::RunLoop::main().wallNow()));
  // Detection carries the store version and its release notes.
  EXPECT_THAT(hooks->hooks, ElementsAre("detected 2.10 更快的测量"));
  // 2.10 is newer than 2.9: the cloud is asked, and its offer shows.
  ASSERT_EQ(updateQueries(), 1u);
  EXPECT_EQ(sim->requestsFor("ForceUpdate")[0].form.at("QueueNum"), "11");
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "新版本");

  // While that prompt is up a later lookup asks the cloud nothing.
  advance(60);
  returnToForeground();
  ASSERT_EQ(lookups(), 2u);
  EXPECT_EQ(sim->requestsFor("lookup")[1].form, (cloudsim::SimForm{{"id", std::to_string(kTrackId)}}));
  EXPECT_EQ(updateQueries(), 1u);
}

TEST_F(UpdateCheckTest, ASetAsideVersionIsNotAskedAboutButAHigherOneIs) {
  // A version set aside still reaches the detected hook but sends no update query. A higher
  // version offered later does.
  platform::UserDefaults::standard().setString(kVernioIgnoreVersionKey, "2.10");
  launch();
  EXPECT_THAT(hooks->hooks, ElementsAre("detected 2.10 更快的测量"));
  EXPECT_EQ(updateQueries(), 0u);
  storeOffers("2.11");
  returnToForeground();
  EXPECT_EQ(updateQueries(), 1u);
}

// What a lookup concludes, heard through the hooks.
struct Outcome {
  const char* name;
  std::function<void(cloudsim::SimAppStore&)> arrange;
  const char* hook;
};
// Makes gtest print a case by its name.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << outcome.name;
}

class LookupOutcomeTest : public UpdateCheckFixture, public ::testing::WithParamInterface<Outcome> {};

TEST_P(LookupOutcomeTest, EndsInTheHookWithoutAskingTheCloud) {
  // Each case ends in exactly one hook with the check no longer running, and never reaches the
  // update query.
  GetParam().arrange(sim->appStore());
  launch();
  EXPECT_THAT(hooks->hooks, ElementsAre(GetParam().hook));
  EXPECT_FALSE(Vernio::sharedInstance()->checkingForNewVersion());
  EXPECT_EQ(updateQueries(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupOutcomeTest,
    ::testing::Values(Outcome{"SameVersion",
                              [](cloudsim::SimAppStore& store) {
                                store.putRecord({kTrackId, kBundle, "2.9", "7.0", ""});
                              },
                              "not detected"},
                      Outcome{"OlderVersion",
                              [](cloudsim::SimAppStore& store) {
                                store.putRecord({kTrackId, kBundle, "2.8", "7.0", ""});
                              },
                              "not detected"},
                      Outcome{"SystemTooOld",
                              [](cloudsim::SimAppStore& store) {
                                store.putRecord({kTrackId, kBundle, "3.0", "8.10", ""});
                              },
                              "failed VernioErrorDomain 3"},
                      Outcome{"OtherBundle",
                              [](cloudsim::SimAppStore& store) {
                                store.putRecord({77, "com.other.app", "3.0", "7.0", ""});
                                // The kept identifier 77 sends the lookup to the other app's
                                // record, whose bundle does not match ours.
                                platform::UserDefaults::standard().setInteger(kVernioAppStoreIDKey, 77);
                              },
                              "failed VernioErrorDomain 1"},
                      Outcome{"NotInTheStore",
                              [](cloudsim::SimAppStore&) {
                                platform::DeviceFacts facts = platform::DeviceFacts::current();
                                // The installed bundle has no record in the store, so the lookup
                                // finds nothing.
                                facts.bundleIdentifier = "com.nuvexa.unlisted";
                                platform::DeviceFacts::set(facts);
                              },
                              "failed VernioErrorDomain 2"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, AServerErrorEndsQuietlyAndTheNextReturnLooksAgain) {
  // An HTML error page yields status 500. The last-checked time is still recorded, yet the next
  // return looks again anyway.
  sim->script("lookup", cloudsim::SimFault::htmlError());
  launch();
  EXPECT_THAT(hooks->hooks, ElementsAre("failed HTTPResponseErrorDomain 500"));
  EXPECT_EQ(Vernio::sharedInstance()->downloadError()->message, "The server returned a 500 error");
  EXPECT_NE(defaultsText(kVernioLastCheckedKey), "");
  returnToForeground();
  EXPECT_EQ(lookups(), 2u);
}

TEST_F(UpdateCheckTest, OneLookupAtATime) {
  std::shared_ptr<Vernio> check = Vernio::sharedInstance();
  // Neither the second call nor a foreground return during the running lookup starts another one.
  check->checkForNewVersion();
  check->checkForNewVersion();
  // The return to the foreground while the lookup runs does nothing either.
  ui::Application::shared().moveToBackground();
  ui::Application::shared().returnToForeground();
  runUntilIdle();
  EXPECT_EQ(lookups(), 1u);
  EXPECT_FALSE(check->checkingForNewVersion());
}

TEST_F(UpdateCheckTest, AReturnLooksOnlyWhileTheApplicationWasInTheBackground) {
  launch();
  // Posting the notification without first going to the background starts no lookup.
  platform::NotificationCenter::defaultCenter().post(ui::UIApplicationWillEnterForegroundNotification);
  runUntilIdle();
  EXPECT_EQ(lookups(), 1u);
}

TEST_F(UpdateCheckTest, AClockBeforeTheLastLookupWaitsUntilItHasPassedIt) {
  platform::Date later = platform::RunLoop::main().wallNow().addingSeconds(3600);
  platform::UserDefaults::standard().set(kVernioLastCheckedKey, platform::Value(later));
  // The last lookup lies an hour ahead, so launch waits. Once the clock reaches it, after exactly
  // 3600 seconds, the next return looks.
  launch();
  EXPECT_EQ(lookups(), 0u);
  advance(3600);
  returnToForeground();
  EXPECT_EQ(lookups(), 1u);
}

TEST_F(UpdateCheckTest, AReminderHoldsOffLookupsForADayUnlessAnUpdateWasInstalled) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(kVernioLastVersionCheckedKey, "2.9");
  // The kept version equals the installed 2.9 and a reminder was just given. At 86399 seconds
  // nothing is looked up; at 86400 a lookup happens.
  defaults.set(kVernioLastRemindedKey, platform::Value(platform::RunLoop::main().wallNow()));
  launch();
  advance(kDay - 1);
  returnToForeground();
  EXPECT_EQ(lookups(), 0u);
  advance(1);
  returnToForeground();
  EXPECT_EQ(lookups(), 1u);
}

TEST_F(UpdateCheckTest, TheFirstLaunchAfterAnUpdateDropsTheReminder) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The kept 2.8 differs from the installed 2.9, so launch drops the reminder and looks at once.
  defaults.setString(kVernioLastVersionCheckedKey, "2.8");
  defaults.set(kVernioLastRemindedKey, platform::Value(platform::RunLoop::main().wallNow()));
  launch();
  EXPECT_EQ(lookups(), 1u);
  EXPECT_FALSE(defaults.has(kVernioLastRemindedKey));
  // The recorded version stays the first launch's: no release notes of its own were shown.
  EXPECT_EQ(defaultsText(kVernioLastVersionCheckedKey), "2.8");
}

}  // namespace
}  // namespace settingstest
