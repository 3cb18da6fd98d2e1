// The share service itself: one instance with its libraries registered once, the network gate with its
// alert and end notifications, the dispatch by target code, and the announcements of its alerts.

#include <gtest/gtest.h>

#include "platform/foundation/Configuration.h"
#include "platform/social/TencentWeiboEngine.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "tests/BPHistory/share/ShareFixture.h"

namespace {

using sharetest::Posted;
using sharetest::ShareFixture;

class NXSharingTest : public ShareFixture {};

TEST_F(NXSharingTest, OneServiceRegistersItsLibrariesOnceWithTheConfiguredValues) {
  auto first = NXSharing::getInstance();
  // Registering again after the first getInstance, then calling getInstance once more, shows the
  // service does not register its libraries a second time: the later app id remains.
  social::WeChatApi::shared().registerApp("wx0000000000000000");  // a later registration stays
  EXPECT_EQ(NXSharing::getInstance(), first);
  EXPECT_EQ(social::WeChatApi::shared().appId(), "wx0000000000000000");

  const platform::Configuration& configuration = platform::Configuration::shared();
  EXPECT_EQ(social::QQApi::shared().appId(), configuration.string("qq.appId"));
  EXPECT_EQ(first->authen()->appId(), configuration.string("qq.appId"));
  EXPECT_EQ(first->WBEngine()->appKey(), configuration.string("tencentWeibo.appKey"));
  EXPECT_EQ(first->WBEngine()->appSecret(), configuration.string("tencentWeibo.appSecret"));
  EXPECT_EQ(first->WBEngine()->redirectUri(), configuration.string("tencentWeibo.redirectUrl"));
  EXPECT_EQ(social::WeChatApi::shared().appDescription(), "Nuvexa Domivara");
}

TEST_F(NXSharingTest, WithoutANetworkEveryTargetButMailGivesOneAlertAndEveryEndInOrder) {
  auto earlier = std::make_shared<ui::ViewController>();
  sharing()->setDisplayViewController(earlier);
  offline();

  // Offline, the network gate stops this Moments share before anything reaches WeChat.
  share(NXShareTargetWXPengYouQuan, {reading(120, 80, 72)}, picture(320, 100));

  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertMessage(), "分享需要连接3G/4G或Wi-Fi网络，请连接后重试");
  EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
  // One alert goes up, and the end of every target is posted with false, eight in all, in this
  // order.
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareEmailOver, false},
                                         {kShareEvernoteOver, false},
                                         {kShareFacebookOver, false},
                                         {kShareQQOver, false},
                                         {kShareSinaOver, false},
                                         {kShareTwitterOver, false},
                                         {kShareTXWBOver, false},
                                         {kShareWXOver, false}}));
  // A share stopped by the gate leaves the display controller as it was instead of switching it to
  // the screen.
  EXPECT_EQ(sharing()->displayViewController(), earlier);
  EXPECT_TRUE(social::WeChatApi::shared().requests().empty());
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(driver.topAlert(), nullptr);
  EXPECT_EQ(posted.size(), 8u);  // the alert has no delegate: its dismissal announces nothing more

  posted.clear();
  // Mail skips the network gate: the composer opens offline with no alert and no end
  // notifications.
  share(NXShareTargetEmail, {reading(120, 80, 72)}, nullptr);
  EXPECT_TRUE(presented<ui::MailComposeViewController>());
  EXPECT_EQ(driver.topAlert(), nullptr);
  EXPECT_TRUE(posted.empty());
}

TEST_F(NXSharingTest, TargetsThatShareNothingStillPassTheGateAndKeepTheScreen) {
  // Besides four named targets, the codes 0 and 12 are tried; all pass the gate, take the screen
  // as display controller, and present and post nothing.
  for (NXShareTarget target :
       {0, NXShareTargetFacebook, NXShareTargetTwitter, NXShareTargetTXWB, NXShareTargetEvernote, 12}) {
    auto before = std::make_shared<ui::ViewController>();
    sharing()->setDisplayViewController(before);
    share(target, {reading(120, 80, 72)}, picture(320, 100));
    EXPECT_EQ(sharing()->displayViewController(), screen) << target;
    EXPECT_EQ(driver.topAlert(), nullptr) << target;
    EXPECT_EQ(screen->presentedViewController(), nullptr) << target;
    EXPECT_TRUE(posted.empty()) << target;
  }
  EXPECT_TRUE(social::WeChatApi::shared().requests().empty());
  EXPECT_TRUE(social::QQApi::shared().sent().empty());

  offline();
  // Offline, code 12 also gets all eight ends, so the gate runs before the dispatch by code.
  share(12, {reading(120, 80, 72)}, nullptr);
  EXPECT_EQ(posted.size(), 8u);
}

TEST_F(NXSharingTest, AnAlertAnnouncesTheEndOfItsTagsTargetWhenDismissed) {
  struct Case {
    int tag;
    const char* end;
  } cases[] = {{kMailAlertTag, kShareEmailOver},
               {kFacebookAlertTag, kShareFacebookOver},
               {kTwitterAlertTag, kShareTwitterOver},
               {kSinaAlertTag, kShareSinaOver},
               {0, nullptr},
               {7, nullptr}};
  // Tags 0 and 7 match no target, so their dismissals post nothing.
  for (const auto& c : cases) {
    posted.clear();
    // The service is the alert's delegate here, so dismissing it posts the end that belongs to the
    // alert's tag, with true.
    auto alert = std::make_shared<ui::AlertView>("错误", "", sharing(), "确定");
    alert->setTag(c.tag);
    alert->show();
    driver.pressAlertButton("确定");
    driver.settle();
    if (c.end)
      EXPECT_EQ(posted, (std::vector<Posted>{{c.end, true}})) << c.tag;
    else
      EXPECT_TRUE(posted.empty()) << c.tag;
  }

  posted.clear();
  // This alert's dismissal posts nothing, unlike the tagged alerts above.
  sharing()->alertWithTitle("提示信息", "取消分享");
  EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_TRUE(posted.empty());
}

}  // namespace
