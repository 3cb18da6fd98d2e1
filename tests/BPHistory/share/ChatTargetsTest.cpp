// WeChat friends and Moments, QQ friends and QZone: what each hands its client library (text, picture and
// thumbnail, scene), the install pages, QQ's result codes with their alerts, and QZone's upload to the
// loopback cloud before its news item.

#include <gtest/gtest.h>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Outbox.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "tests/BPHistory/share/ShareFixture.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tools/cloud-sim/SimFault.h"

namespace {

using sharetest::Posted;
using sharetest::ShareFixture;

// Adds helpers over the share fixture for the texts and the requests the chat clients record.
class ChatTargetsTest : public ShareFixture {
 protected:
  std::string firstReadingText() const {
    // Each reading line ends in "\r\n"; the shared texts wrap this block with a heading, a name
    // line and a closing "\r\n".
    return "时间: " + when() + "\r\n高压: 120 mmHg\r\n低压: 80 mmHg\r\n心率: 72 次/分\r\n";
  }
  // The shared client keeps every request, so a test's count covers all shares made in that test.
  const std::vector<social::WeChatRequest>& weChatRequests() const {
    return social::WeChatApi::shared().requests();
  }
  const std::vector<social::QQSend>& qqSent() const { return social::QQApi::shared().sent(); }
  // The progress overlay is on the window only while the QZone upload is pending.
  bool overlayShown() const { return ui::ProgressOverlay::findOn(window) != nullptr; }
};

// Friends are scene 0 and Moments scene 1. A picture makes the share a picture-only request, with
// no text at all.
TEST_F(ChatTargetsTest, WeChatGetsThePictureWithAFifthSizedThumbnailAndNoText) {
  auto photo = picture(320, 750);
  share(NXShareTargetWX, {reading(120, 80, 72)}, photo);

  ASSERT_EQ(weChatRequests().size(), 1u);
  const social::WeChatRequest& request = weChatRequests().front();
  EXPECT_EQ(request.kind, social::WeChatRequest::Kind::Share);
  EXPECT_FALSE(request.bText);
  EXPECT_EQ(request.text, "");
  EXPECT_EQ(request.scene, 0);
  EXPECT_EQ(request.message.title, "");
  EXPECT_EQ(request.message.imageData, *photo->pngData());
  auto thumbnail = ui::Image::fromData(request.message.thumbData);
  ASSERT_TRUE(thumbnail);
  // The 320×750 picture gives a 64×150 thumbnail, a fifth of each side. The picture itself stays
  // PNG.
  EXPECT_EQ(thumbnail->pixelWidth(), 64);
  EXPECT_EQ(thumbnail->pixelHeight(), 150);
  EXPECT_EQ(request.message.thumbData[0], 0xFF);  // JPEG
  // A WeChat share posts no end notification, unlike QQ.
  EXPECT_TRUE(posted.empty());
}

TEST_F(ChatTargetsTest, WithoutAPictureTheChatTextGoesToTheTimelineOrAChat) {
  std::vector<platform::OutgoingMessage> said;
  platform::Outbox::setObserver(
      [&said](const platform::OutgoingMessage& message) { said.push_back(message); });
  // Without a picture, each target sends the summary as text.
  share(NXShareTargetWXPengYouQuan, {reading(120, 80, 72)}, nullptr);
  // An empty name leaves a blank line where the name goes. Only the first of the two readings is
  // written.
  share(NXShareTargetQQ, {reading(120, 80, 72), reading(150, 95, 88)}, nullptr, "");

  ASSERT_EQ(weChatRequests().size(), 1u);
  EXPECT_TRUE(weChatRequests()[0].bText);
  EXPECT_EQ(weChatRequests()[0].scene, 1);
  // The name line comes from the fixture's default name.
  EXPECT_EQ(weChatRequests()[0].text, "[我的血压摘要]\r\n李雷\r\n" + firstReadingText() + "\r\n");

  ASSERT_EQ(qqSent().size(), 1u);
  EXPECT_FALSE(qqSent()[0].toQZone);
  EXPECT_EQ(qqSent()[0].message.kind, social::QQMessage::Kind::Text);
  EXPECT_EQ(qqSent()[0].message.text, "[我的血压摘要]\r\n\r\n" + firstReadingText() + "\r\n");
  // Only the QQ share announces its end here; the WeChat share adds nothing to posted.
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareQQOver, true}}));
  EXPECT_EQ(driver.topAlert(), nullptr);

  // The terminal shows each text on one line.
  const std::string reading =
      "时间: " + when() + "\\r\\n高压: 120 mmHg\\r\\n低压: 80 mmHg\\r\\n心率: 72 次/分\\r\\n\\r\\n\"";
  // The outbox records "\r\n" as literal backslash escapes and closes the quoted text with a quote
  // mark.
  EXPECT_EQ(said, (std::vector<platform::OutgoingMessage>{
                      {"WeChat Moments", "the text \"[我的血压摘要]\\r\\n李雷\\r\\n" + reading},
                      {"QQ chat", "the text \"[我的血压摘要]\\r\\n\\r\\n" + reading}}));
}

// QQ gets the PNG bytes as both the data and the preview, with a title of a single space.
TEST_F(ChatTargetsTest, QQFriendsGetThePictureAloneAsItsOwnPreview) {
  auto photo = picture(320, 200);
  share(NXShareTargetQQ, {reading(120, 80, 72)}, photo);

  ASSERT_EQ(qqSent().size(), 1u);
  const social::QQMessage& message = qqSent()[0].message;
  EXPECT_EQ(message.kind, social::QQMessage::Kind::Image);
  EXPECT_EQ(message.data, *photo->pngData());
  EXPECT_EQ(message.previewData, message.data);
  EXPECT_EQ(message.title, " ");
  EXPECT_EQ(message.description, "");
  EXPECT_EQ(message.text, "");
}

// With no readings and no picture, no target sends, posts or shows the overlay, QZone included.
TEST_F(ChatTargetsTest, NothingToShareOnAnyChatTargetDoesNothing) {
  for (NXShareTarget target :
       {NXShareTargetWX, NXShareTargetWXPengYouQuan, NXShareTargetQQ, NXShareTargetQZone})
    share(target, {}, nullptr);
  EXPECT_TRUE(weChatRequests().empty());
  EXPECT_TRUE(qqSent().empty());
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(overlayShown());
}

// With a missing client, each target opens its install page when https can be opened, and only QQ
// announces its end.
TEST_F(ChatTargetsTest, AMissingClientOpensItsInstallPageOrAnnouncesTheEnd) {
  ui::Application& application = ui::Application::shared();
  social::WeChatApi::shared().setWXAppInstalled(false);
  social::QQApi::shared().setQQSupportApi(false);
  application.setSchemeOpenable("https", true);
  share(NXShareTargetWX, {reading(120, 80, 72)}, picture(320, 100));
  share(NXShareTargetQQ, {reading(120, 80, 72)}, picture(320, 100));
  EXPECT_EQ(application.openedURLs(), (std::vector<std::string>{social::WeChatApi::getWXAppInstallUrl(),
                                                                social::QQApi::getQQInstallUrl()}));
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareQQOver, true}}));

  posted.clear();
  // When the page can't be opened, nothing more is opened, the total stays 2, and WeChat now posts
  // its own end as well.
  application.setSchemeOpenable("https", false);
  share(NXShareTargetWX, {reading(120, 80, 72)}, picture(320, 100));
  share(NXShareTargetQQ, {reading(120, 80, 72)}, picture(320, 100));
  EXPECT_EQ(application.openedURLs().size(), 2u);
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareWXOver, true}, {kShareQQOver, true}}));
  EXPECT_TRUE(weChatRequests().empty());
  EXPECT_TRUE(qqSent().empty());
}

// Each code posts the QQ end once, before any alert. Success and the unknown code 42 show no
// alert.
TEST_F(ChatTargetsTest, QQResultCodesEndTheShareThenShowTheirAlert) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {{social::kQQSendSucceeded, nullptr},
               {social::kQQSendFailed, "发送失败"},
               {social::kQQAppNotRegistered, "App未注册"},
               {social::kQQMessageContentInvalid, "发送参数错误"},
               {social::kQZoneRefusesTextAlone, "空间分享不支持纯文本分享，请使用图文分享"},
               {social::kQZoneRefusesPictureAlone, "空间分享不支持纯图片分享，请使用图文分享"},
               {42, nullptr}};
  for (const auto& c : cases) {
    posted.clear();
    social::QQApi::shared().setSendResult(c.code);
    // Without a picture this is a text send to a QQ chat.
    share(NXShareTargetQQ, {reading(120, 80, 72)}, nullptr);
    EXPECT_EQ(posted, (std::vector<Posted>{{kShareQQOver, true}})) << c.code;
    if (!c.message) {
      EXPECT_EQ(driver.topAlert(), nullptr) << c.code;
      continue;
    }
    EXPECT_EQ(driver.alertTitle(), "Error") << c.code;
    EXPECT_EQ(driver.alertMessage(), c.message) << c.code;
    EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"取消"}) << c.code;
    driver.pressAlertButton("取消");
    driver.settle();
    // Dismissing the alert posts nothing more.
    EXPECT_EQ(posted.size(), 1u) << c.code;
  }
}

// Runs the loopback cloud from the test data directory and points the cloud facade at it before
// each QZone test.
class QZoneTest : public ChatTargetsTest {
 protected:
  void SetUp() override {
    ChatTargetsTest::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    nxtest::useLoopbackCloud(sim->url());
    auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    facade->setConfigureInfoWithApp(6);
    facade->setConfigureInfoWithServerType(8);
  }
  void TearDown() override {
    // Runs pending work while the cloud is still up, so no request is left unanswered when it
    // stops.
    runUntilIdle();
    sim->stop();
    ChatTargetsTest::TearDown();
  }
  // Until the upload has been answered.
  void untilAnswered() {
    // Polls in steps of 0.05, up to 200 of them (10 in all), and stops at the first posted end.
    for (int i = 0; i < 200 && posted.empty(); ++i) advance(0.05);
    driver.settle();
  }
  std::unique_ptr<cloudsim::CloudSim> sim;
};

TEST_F(QZoneTest, TheTextAndPictureGoToTheCloudAndItsLinkToQZoneAsANewsItem) {
  std::vector<platform::OutgoingMessage> said;
  platform::Outbox::setObserver(
      [&said](const platform::OutgoingMessage& message) { said.push_back(message); });
  auto photo = picture(320, 200);
  // The overlay is checked right after the call, while the upload is still pending.
  sharing()->bpShareTo(NXShareTargetQZone, {reading(120, 80, 72)}, photo, screen, "", 0);
  EXPECT_TRUE(overlayShown());
  untilAnswered();

  const std::string text = "[我的血压摘要]\r\n\r\n" + firstReadingText() + "\r\n";
  auto uploads = sim->requestsFor("imageword_upload");
  ASSERT_EQ(uploads.size(), 1u);
  // The upload's "word" field carries the same text a QQ chat would get. Its "Image" field is a
  // JSON list holding one entry.
  EXPECT_EQ(uploads[0].form["word"], text);
  EXPECT_EQ(nlohmann::json::parse(uploads[0].form["Image"]).size(), 1u);

  ASSERT_EQ(qqSent().size(), 1u);
  EXPECT_TRUE(qqSent()[0].toQZone);
  const social::QQMessage& news = qqSent()[0].message;
  EXPECT_EQ(news.kind, social::QQMessage::Kind::News);
  // The news item links to the cloud's share page and carries the full text as its title and the
  // PNG as its preview.
  EXPECT_EQ(news.url, sim->url() + "/share/1");
  EXPECT_EQ(news.title, text);
  EXPECT_EQ(news.description, "");
  EXPECT_EQ(news.previewData, *photo->pngData());
  EXPECT_EQ(said,
            (std::vector<platform::OutgoingMessage>{
                {"QZone", "the link " + news.url + " titled \"[我的血压摘要]\\r\\n\\r\\n时间: " + when() +
                              "\\r\\n高压: 120 mmHg\\r\\n低压: 80 mmHg\\r\\n心率: 72 次/分\\r\\n\\r\\n\" "
                              "with a picture of " +
                              std::to_string(news.previewData.size()) + " bytes"}}));
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareQQOver, true}}));
  EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(QZoneTest, AFailedUploadHidesTheOverlayAndEndsWithoutAnAlert) {
  // The upload is answered with a not-allowed fault: nothing reaches QZone, the overlay goes, and
  // the end is still posted without an alert.
  sim->script("imageword_upload", cloudsim::SimFault::code(cloudsim::SimCode::kNotAllowed));
  share(NXShareTargetQZone, {reading(120, 80, 72)}, picture(320, 200));
  untilAnswered();

  EXPECT_TRUE(qqSent().empty());
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareQQOver, true}}));
  EXPECT_EQ(driver.topAlert(), nullptr);
}

}  // namespace
