// The splash and its festival activity: fetched from the cloud (or read from the store offline), shown
// with its link, and the end of the splash at the earliest of its scheduled ends or at a tap on the link.

#include <gmock/gmock.h>

#include "app/views/LaunchScreenView.h"
#include "common/images/ImageViewWebImage.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/views/Button.h"
#include "store/NXCommDataController.h"
#include "tests/app/ShellFixture.h"

namespace {

using platform::Value;
using ::testing::Contains;

// Seconds on the virtual clock at which each test starts; activity end times below are set
// relative to it.
constexpr double kNow = nxtest::kTestStartSeconds;

Value picture(std::int64_t id, const std::string& url) {
  return Value::makeDictionary({{"DataId", id},
                                {"PaperType", "1"},
                                {"Title", "中秋活动"},
                                {"PaperUrl", url},
                                {"ImgUrl", "https://127.0.0.1/activity-" + std::to_string(id) + ".png"}});
}

// The end time is cut to whole seconds because the activity dictionary carries EndTime as an
// integer.
Value activity(const std::string& code, int isView, double end, const std::string& limit, Value pictures) {
  return Value::makeDictionary({{"ActCode", code},
                                {"ActIsView", isView},
                                {"ActLimit", limit},
                                {"ActState", 1},
                                {"EndTime", static_cast<std::int64_t>(end)},
                                {"Data", std::move(pictures)}});
}

class SplashTest : public shelltest::ShellFixture {
 protected:
  // A stored activity with its picture, as an earlier launch left it.
  void storeActivity(const std::string& code, double end, const std::string& limit, const std::string& url) {
    // The activity row is saved first; saveAlertData then stores its picture under the kind
    // "节日活动", tied to the same code.
    auto context = StoreStack::shared().managedObjectContext();
    auto row = context->insertNewObject<FestivalActivities>();
    row->setActCode(code);
    row->setActIsView(Value(1));
    row->setActLimit(limit);
    row->setEndTime(platform::Date{end});
    context->save();
    NXCommDataController::saveAlertData(picture(1, url), "节日活动", Value(code));
  }
  // With reachability forced off, the stored-activity tests expect no activity request to reach
  // shellOperations.
  void offline() { platform::Reachability::setOverride(platform::ReachabilityFlags{false, false}); }
  bool onSplash() const { return std::dynamic_pointer_cast<LaunchScreenView>(root()) != nullptr; }
  // Seconds after launch at which the splash ended (advancing in steps of 0.1 s), or -1.
  double splashEnd(double limit = 4) {
    for (double t = 0; t <= limit; t += 0.1) {
      if (!onSplash()) return std::round(t * 10) / 10;
      advance(0.1);
    }
    return -1;
  }
  // The first Button among the splash view's subviews is taken as the link; null means no link is
  // shown.
  std::shared_ptr<ui::Button> linkButton() const {
    for (const auto& subview : delegate->rView->subviews())
      if (auto button = std::dynamic_pointer_cast<ui::Button>(subview)) return button;
    return nullptr;
  }
};

// The answer arrives 0.5 s after launch, so an end 2.5 s later means the splash still ends 3.0 s
// after launch. Activity C has ActIsView 0, so only A and B can be shown, and B, the later one,
// wins; all three rows and pictures are stored anyway.
TEST_F(SplashTest, TheCloudsActivityShowsFromItsAnswerAndTheSplashStillEndsAtThreeSeconds) {
  keepAccount();
  launch();
  ASSERT_EQ(shellOperations->calls.size(), 1u);
  EXPECT_EQ(shellOperations->calls[0].queueNub, Value(423));
  EXPECT_EQ(shellOperations->calls[0].un, shelltest::kHolderName);
  advance(0.5);
  shellOperations->calls[0].result(Value(platform::Array{
      activity("A", 1, kNow + 86400, "0", Value(platform::Array{picture(1, "https://127.0.0.1/a")})),
      activity("B", 1, kNow + 86400, "0", Value(platform::Array{picture(2, "https://127.0.0.1/b")})),
      activity("C", 0, kNow + 86400, "0", Value(platform::Array{picture(3, "https://127.0.0.1/c")}))}));
  EXPECT_EQ(NXCommDataController::getFestivalActivities().size(), 3u);
  EXPECT_EQ(NXCommDataController::getBPKnowledge().size(), 3u);
  // Only the later of two shown activities.
  EXPECT_EQ(sd_imageURL(delegate->zView), "https://127.0.0.1/activity-2.png");
  EXPECT_EQ(defaultsText("ImgLinkUrl"), "https://127.0.0.1/b");
  EXPECT_TRUE(linkButton());
  EXPECT_EQ(splashEnd(), 2.5);  // 3.0 s after launch, not 3.5 s
  runUntilIdle();
  // The silent sign-in after the splash must be sent exactly once.
  EXPECT_EQ(requestCount("verify 118"), 1);
}

// end is the activity's end in clock seconds, limit its ActLimit, account whether an account is
// kept, splashEnds the expected result of splashEnd(), and link whether the link is expected.
struct StoredCase {
  const char* name;
  double end;
  std::string limit;
  bool account;
  double splashEnds;
  bool link;
};

class StoredActivityTest : public SplashTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredActivityTest, OfflineTheStoredActivityEndsTheSplashAsItStands) {
  const StoredCase& c = GetParam();
  offline();
  if (c.account) keepAccount();
  storeActivity("MOON", c.end, c.limit, "https://127.0.0.1/moon");
  // A stale link is set beforehand, so a case without a link proves the launch removes it and it
  // reads "<missing>".
  platform::UserDefaults::standard().setString("ImgLinkUrl", "left from before");
  launch();
  EXPECT_EQ(splashEnd(), c.splashEnds);
  EXPECT_EQ(defaultsText("ImgLinkUrl"), c.link ? "https://127.0.0.1/moon" : "<missing>");
  EXPECT_EQ(linkButton() != nullptr, c.link);
  EXPECT_TRUE(shellOperations->calls.empty());
}

// An expired activity ends the splash at the first 0.1 s step. A running one ends it at 2.0 s.
// With ActLimit "-1", the link is shown only when an account is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredActivityTest,
    ::testing::Values(StoredCase{"Expired", kNow - 1, "0", false, 0.1, false},
                      StoredCase{"Running", kNow + 3600, "0", false, 2.0, true},
                      StoredCase{"ForAccountsWithoutOne", kNow + 3600, "-1", false, 2.0, false},
                      StoredCase{"ForAccountsWithOne", kNow + 3600, "-1", true, 2.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored URL already has a query, so the web screen gets "&u=" plus the holder's cloud number
// appended. The home screen must sit at the bottom of the navigation stack under it.
TEST_F(SplashTest, ATapOnThePictureOpensTheLinkForThePersonAndEndsTheSplashOnce) {
  auto holder = keepAccount();
  offline();
  storeActivity("MOON", kNow + 3600, "0", "https://127.0.0.1/moon?a=1");
  launch();
  advance(1);
  ASSERT_TRUE(linkButton());
  driver.tap(*linkButton());
  driver.settle();
  EXPECT_THAT(statisticsRecords(), Contains(shelltest::event("欢迎页", "欢迎页面点击")));
  auto visits = storeOperations->callsOf("pageVisit");
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].data["stype"], Value("3"));
  EXPECT_EQ(visits[0].data["surl"], Value("https://127.0.0.1/moon?a=1"));
  EXPECT_EQ(visits[0].data["stl"], Value("中秋活动"));
  ASSERT_TRUE(topPlaceholder());
  EXPECT_EQ(topPlaceholder()->screenName(), "LearnWebViewController");
  EXPECT_EQ(screenArgument<std::string>(topPlaceholder()->arguments(), "webStr"),
            "https://127.0.0.1/moon?a=1&u=" + std::to_string(holder->cloudSerialNumber().value_or(0)));
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root());
  EXPECT_EQ(navigation->viewControllers().front(), home());

  // The ends scheduled before do nothing.
  auto page = topScreen();
  // Three more seconds pass every end scheduled at launch; the opened page must stay on top and
  // sign-in must not repeat.
  advance(3);
  EXPECT_EQ(topScreen(), page);
  runUntilIdle();
  EXPECT_EQ(requestCount("verify 118"), 1);
}

}  // namespace
