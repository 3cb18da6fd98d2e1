// Start-up as the phone runs it: services and registrations, the first-run preferences, the launch
// picture, the stored account's defaults and push topic, and the root screen chosen when the splash ends.

#include <gmock/gmock.h>

#include "app/views/LaunchScreenView.h"
#include "common/shell/HomeScreen.h"
#include "platform/audio/AudioSession.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/push/PushService.h"
#include "platform/push/RemoteNotifications.h"
#include "platform/ui/graphics/Image.h"
#include "tests/app/ShellFixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Adds nothing of its own, so launch, advance, root, defaultsText, keepAccount, passSplash and the
// loopback cloud all come from ShellFixture.
class StartUpTest : public shelltest::ShellFixture {};

// Nothing is written to the defaults before launch, so each value read back here is one the
// start-up wrote itself.
TEST_F(StartUpTest, AFirstStartWritesItsPreferencesAndEndsOnTheSignInScreenAtThreeSeconds) {
  launch();
  for (const char* key : {"VoiceButton", "ResultVoiceButton", "RememberPasswordButton"})
    EXPECT_EQ(defaultsText(key), "YES") << key;
  EXPECT_EQ(defaultsText("BPUnit"), "mmHg");
  EXPECT_EQ(defaultsText("PaperType"), "养生早8点");
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::page("欢迎页")));
  auto& statistics = statistics::StatisticsService::shared();
  EXPECT_EQ(statistics.channel(), "Domivara");
  EXPECT_TRUE(statistics.crashReportingOn());
  EXPECT_EQ(statistics.crashReportingMode(), 0);
  EXPECT_EQ(audio::AudioSession::shared().category(), audio::kAudioSessionCategoryPlayback);
  EXPECT_TRUE(audio::AudioSession::shared().isActive());

  // Registered for pushes: the phone's token is kept as text and bound.
  auto& pushes = push::PushService::shared();
  EXPECT_TRUE(pushes.isRegistered());
  EXPECT_EQ(pushes.registrationType(), 0);
  EXPECT_TRUE(pushes.connects());
  // The token is a reference into the shared RemoteNotifications; it is checked raw against what
  // the push service bound, and as lowercase hex against what the defaults keep.
  const platform::Data& token = push::RemoteNotifications::shared().deviceToken();
  EXPECT_EQ(pushes.boundDeviceToken(), token);
  EXPECT_EQ(defaultsText("myToken"), platform::hexLower(token));
  // 64 hex characters at two per byte means a 32-byte token.
  EXPECT_EQ(defaultsText("myToken").size(), 64u);

  // Until the splash ends the root is the launch screen; the cast gives null if start-up put
  // anything else there, and the ASSERT stops the test before it is dereferenced.
  auto launchScreen = std::dynamic_pointer_cast<LaunchScreenView>(root());
  ASSERT_TRUE(launchScreen);
  EXPECT_EQ(driver.imageName(*launchScreen->loadingImageView()), "loading-4.png");
  EXPECT_EQ(launchScreen->loadingImageView()->frame(), (ui::Rect{0, 0, 320, 568}));
  EXPECT_EQ(AppDelegate::supportedInterfaceOrientationsForWindow(*delegate->window),
            AppDelegate::kInterfaceOrientationMaskPortrait);

  // 2.9 seconds on the virtual clock still leaves the launch screen as root; the further 0.1
  // second reaches the three-second mark, when the sign-in placeholder takes over.
  advance(2.9);
  EXPECT_EQ(root(), launchScreen);
  advance(0.1);
  ASSERT_TRUE(topPlaceholder());
  EXPECT_EQ(topPlaceholder()->screenName(), "NXUserLogAndRegisterViewController");
  // The home screen is made all the same, not shown.
  ASSERT_TRUE(HomeScreen::existingHomePage());
  // The home page exists but has not loaded its view while the sign-in screen is on top.
  EXPECT_FALSE(home()->isViewLoaded());
  EXPECT_TRUE(sim->requestsFor("user_download").empty());
}

// Unit, article kind and screen height are all set before launch, since start-up reads them as it
// runs.
TEST_F(StartUpTest, AChosenUnitKeepsThePreferencesButTheArticleKindIsResetAndTheShortPhoneHasItsPicture) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("BPUnit", "kPa");
  defaults.setString("PaperType", "血压知识");
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  launch();
  EXPECT_EQ(defaultsText("BPUnit"), "kPa");
  // With a unit already stored, the first-run voice preference is not written, while PaperType is
  // overwritten regardless.
  EXPECT_EQ(defaultsText("VoiceButton"), "<missing>");
  EXPECT_EQ(defaultsText("PaperType"), "养生早8点");
  auto launchScreen = std::dynamic_pointer_cast<LaunchScreenView>(root());
  // A 480-point height selects the short phone's picture, and its frame follows the height
  // (320×480).
  EXPECT_EQ(driver.imageName(*launchScreen->loadingImageView()), "loading-3.5.png");
  EXPECT_EQ(launchScreen->loadingImageView()->frame(), (ui::Rect{0, 0, 320, 480}));
}

TEST_F(StartUpTest, AStoredAccountGetsItsDefaultsTopicAndPortraitThenTheHomeScreenAfterTheSplash) {
  auto holder = keepAccount();
  // A missing cloud serial number becomes 0, so the expected CurrentMemberUserID is then "0".
  std::string number = std::to_string(holder->cloudSerialNumber().value_or(0));
  launch();
  EXPECT_EQ(defaultsText("myCurrentUN"), shelltest::kHolderName);
  EXPECT_EQ(defaultsText("CurrentMemberUserID"), number);
  // The holder's topic is unsubscribed and subscribed again, before the push registration.
  EXPECT_THAT(
      push::PushService::shared().requests(),
      ElementsAre("unsubscribe:13800000000", "subscribe:13800000000", "registerApp", "bindDeviceToken"));
  // An absent portrait becomes empty Data, and the ASSERT then requires that an image was still
  // made from it.
  ui::ImagePtr portrait = ui::Image::fromData(holder->portraitImage().value_or(platform::Data{}));
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->size(), (ui::Size{128, 128}));

  passSplash();
  EXPECT_EQ(topScreen(), home());
  // After the splash a stored account lands on home with the measure module current and its tab
  // item selected.
  EXPECT_EQ(home()->curModule(), HomePageModuleMeasure);
  EXPECT_EQ(home()->tabBar()->selectedItem(), home()->itemFor(HomePageModuleMeasure));
}

TEST_F(StartUpTest, TheGuestMeetsTheSignInScreenWithoutASilentSignIn) {
  NXUserDatabaseControllerYQ::createGuestUser();
  // The guest is made current before launch, so start-up finds it as the stored user.
  NXUserDatabaseControllerYQ::setCurrentUser("Guest");
  launch();
  EXPECT_EQ(defaultsText("myCurrentUN"), "Guest");
  passSplash();
  ASSERT_TRUE(topPlaceholder());
  EXPECT_EQ(topPlaceholder()->screenName(), "NXUserLogAndRegisterViewController");
  EXPECT_TRUE(HomeScreen::existingHomePage());
  // "verify 118" is the request WindowStartTest expects when start-up signs a stored account in; a
  // guest must not send it.
  EXPECT_THAT(accountRequests(), Not(Contains("verify 118")));
}

}  // namespace
