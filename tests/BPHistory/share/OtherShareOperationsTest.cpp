// The other product lines' share requests (no texts: the picture alone, or nothing) and the answers of the
// WeChat and QQ client libraries.

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "tests/BPHistory/share/ShareFixture.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"

namespace {

using platform::Value;
using sharetest::Posted;
using sharetest::ShareFixture;

class OtherShareOperationsTest : public ShareFixture {
 protected:
  // One record with a weight and no text fields, so the requests below have no text to carry.
  const platform::Array records{Value::makeDictionary({{"Weight", 61.5}})};
};

TEST_F(OtherShareOperationsTest, RecordsWithoutTextsShareThePictureAloneOrNothing) {
  auto photo = picture(320, 200);
  // WeChat gets the picture alone: a request that is not text, scene 0, carrying the photo's PNG
  // bytes.
  sharing()->scaleShareTo(NXShareTargetWX, records, photo, screen, "李雷", 0);
  ASSERT_EQ(social::WeChatApi::shared().requests().size(), 1u);
  EXPECT_FALSE(social::WeChatApi::shared().requests()[0].bText);
  EXPECT_EQ(social::WeChatApi::shared().requests()[0].scene, 0);
  EXPECT_EQ(social::WeChatApi::shared().requests()[0].message.imageData, *photo->pngData());

  // These three requests send, present and post nothing: QQ with no picture, a text message with
  // one, and Sina from empty records.
  sharing()->AMShareTo(NXShareTargetQQ, records, nullptr, screen, "李雷", 0);
  sharing()->boShareTo(NXShareTargetMessage, records, photo, screen, "李雷", 0);
  sharing()->SleepShareTo(NXShareTargetSina, {}, photo, screen, "李雷");
  driver.settle();
  EXPECT_TRUE(social::QQApi::shared().sent().empty());
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(sharing()->displayViewController(), screen);
  EXPECT_TRUE(posted.empty());

  // With a Sina account configured the composer opens, holding "\r\n" as its text and the photo as
  // its only image.
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  sharing()->sg10BubbleShareTo(NXShareTargetSina, records, photo, screen, "李雷");
  driver.settle();
  auto sheet = std::dynamic_pointer_cast<ui::SocialComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->initialText(), "\r\n");
  EXPECT_EQ(sheet->images(), std::vector<ui::ImagePtr>{photo});
}

TEST_F(OtherShareOperationsTest, CaloriesByMailNeedNoNetworkAndCarryThePicture) {
  // Offline, mail still opens: no alert, an empty body and the picture attached as SharedPicture.
  offline();
  auto photo = picture(320, 200);
  sharing()->caloriesShareTo(NXShareTargetEmail, records, photo, screen, "李雷");
  driver.settle();
  auto mail = std::dynamic_pointer_cast<ui::MailComposeViewController>(screen->presentedViewController());
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->messageBody(), "");
  ASSERT_EQ(mail->attachments().size(), 1u);
  EXPECT_EQ(mail->attachments()[0].fileName, "SharedPicture");
  EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(OtherShareOperationsTest, ClientAnswersAnnounceTheirTargetsEnd) {
  // A WeChat share answer posts its end with true even for code -2, and so does QQ's answer;
  // createSuccess and createFail both post the Tencent Weibo end with false.
  sharing()->onResp(social::WeChatResponse{social::WeChatResponse::Kind::Share, -2, "", ""});
  sharing()->onResp(social::QQResponse{0});
  sharing()->createSuccess();
  sharing()->createFail();
  EXPECT_EQ(
      posted,
      (std::vector<Posted>{
          {kShareWXOver, true}, {kShareQQOver, true}, {kShareTXWBOver, false}, {kShareTXWBOver, false}}));

  posted.clear();
  // A sign-in answer with code -2 still announces the sign-in, with the service name only and no
  // account id.
  sharing()->onResp(social::WeChatResponse{social::WeChatResponse::Kind::SignIn, -2, "code", ""});
  EXPECT_EQ(posted, (std::vector<Posted>{{kThirdAuthenNotification, true}}));
  EXPECT_EQ(thirdAuthen, Value::makeDictionary({{"ThirdName", "weixin"}}));

  sharing()->setLinkWebSite("https://127.0.0.1/page");
  EXPECT_EQ(sharing()->shareContentUrl(), "https://127.0.0.1/page");
}

TEST_F(OtherShareOperationsTest, AWeChatSignInAnnouncesTheAccountIdOrTheServiceAlone) {
  // Points the WeChat OAuth host at a loopback cloud so that sign-in codes are exchanged locally.
  auto sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(sim);
  nxtest::useLoopbackCloud(sim->url());
  platform::Configuration::shared().set("wechat.oauthHost", sim->url());
  const std::string appId = platform::Configuration::shared().string("wechat.appId");

  struct Case {
    const char* name;
    std::optional<cloudsim::SimWeChatUser> user;  // none: a code WeChat never gave
    Value announced;
  };
  // The announced id joins the open id and the union id with "$*$"; with no union id, or for an
  // unknown code, only ThirdName is announced.
  const Case cases[] = {
      {"both ids", cloudsim::SimWeChatUser{"oAbc123", "uXyz789", "小王", std::nullopt},
       Value::makeDictionary({{"ThirdID", "oAbc123$*$uXyz789"}, {"ThirdName", "weixin"}})},
      {"no union id", cloudsim::SimWeChatUser{"oAbc123", std::nullopt, "小王", std::nullopt},
       Value::makeDictionary({{"ThirdName", "weixin"}})},
      {"unknown code", std::nullopt, Value::makeDictionary({{"ThirdName", "weixin"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posted.clear();
    // A user granted by the simulator yields a real code; otherwise the code was never issued.
    std::string code = c.user ? sim->weChat().grantCode(appId, *c.user) : "code-never-given";
    sharing()->onResp(social::WeChatResponse{social::WeChatResponse::Kind::SignIn, 0, code, ""});
    EXPECT_TRUE(posted.empty());  // the exchange runs off the main queue
    // Runs the main run loop until the exchange posts something, and fails the case if it never
    // does.
    ASSERT_TRUE(platform::RunLoop::main().advanceUntil([this] { return !posted.empty(); }, 30));
    EXPECT_EQ(posted, (std::vector<Posted>{{kThirdAuthenNotification, true}}));
    EXPECT_EQ(thirdAuthen, c.announced);
  }
  sim->stop();
}

}  // namespace
