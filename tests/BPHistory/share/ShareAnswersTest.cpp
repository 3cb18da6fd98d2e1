// Sharing the newest reading as a person does it, in the started application: History, the last-reading
// panel, the result screen's share button and an icon of its sheet. Each target says in the terminal what
// would be sent and to which service, and the application hears the service's answer: WeChat and QQ take
// the phone over and hand it back, the composers come back with what the person chose.

#include <gmock/gmock.h>

#include "BPHistory/share/CustomEditSheet.h"
#include "common/dates/NXCommDateClass.h"
#include "common/notifications/AccountNotifications.h"
#include "measure/screens/BPReasultViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Outbox.h"
#include "platform/foundation/Reachability.h"
#include "platform/social/QQApi.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/app/ShellFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Long enough for the person to send in the other application and for the return to be announced.
constexpr double kAfterTheShareSeconds = 5;

class ShareAnswersTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::Reachability::setOverride(platform::ReachabilityFlags{true, false});
    platform::Outbox::setObserver(
        [this](const platform::OutgoingMessage& message) { sent.push_back(message); });
    for (const char* name : {"AppSelfLaunchNoti", kThirdAuthenNotification})
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) { heard.push_back(n.name); });
  }
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    ShellFixture::TearDown();
  }

  // Signed in with a reading of 118/76, the application started and the reading on the result screen,
  // opened from History's last-reading panel.
  void openNewestReading() {
    auto holder = keepSignedInAccount();
    holder->setName("李雷");
    using platform::Value;
    NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        Value(118), Value(76), Value(64), Value(false), Value(6), platform::Date{nxtest::kTestStartSeconds},
        platform::Data{1, 2, 3}, 0, "KA10L", "A1B2C3D4E5F6", platform::Data{}, "single", "single");
    ASSERT_TRUE(StoreStack::shared().managedObjectContext()->save());
    launch();
    passSplash();
    ASSERT_EQ(topScreen(), home());
    driver.tap(*home()->tabBar()->viewForItem(home()->itemFor(HomePageModuleHistory).get()));
    driver.settle();
    auto panel = driver.find("lastDataView");
    ASSERT_TRUE(panel);
    driver.tap(*panel);
    driver.settle();
    result = std::dynamic_pointer_cast<BPReasultViewController>(topScreen());
    ASSERT_TRUE(result);
  }
  // The share button, then the sheet's icon above that caption, its page swiped into view.
  void shareTo(const std::string& caption) {
    static const std::vector<std::string> kCaptions{"QQ好友",   "微信好友", "微信朋友圈",
                                                    "新浪微博", "邮件",     "短信"};
    auto position = std::find(kCaptions.begin(), kCaptions.end(), caption) - kCaptions.begin();
    driver.tap(*driver.find("shareButton"));
    driver.settle();
    auto sheets = driver.findAll<CustomEditSheet>();
    ASSERT_EQ(sheets.size(), 1u);
    const auto& icons = sheets.front()->buttonArray();
    ASSERT_LT(static_cast<std::size_t>(position), icons.size()) << caption;
    sheets.front()->baseScrollView()->setContentOffset({position >= 4 ? 320.0 : 0.0, 0});
    driver.settle();
    ASSERT_TRUE(driver.tap(*icons[static_cast<std::size_t>(position)]));
    driver.settle();
  }
  long pagesOfTheResult() const {
    auto records = statisticsRecords();
    return std::count(records.begin(), records.end(), shelltest::page("结果详情页"));
  }

  std::shared_ptr<BPReasultViewController> result;
  std::vector<platform::OutgoingMessage> sent;
  std::vector<std::string> heard;
};

TEST_F(ShareAnswersTest, EachTargetSaysWhatItWouldSendAndTheApplicationHearsTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(openNewestReading());
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  const std::string reading =
      "时间: " + NXCommDateClass::getSystemDateAndTimeString(platform::Date{nxtest::kTestStartSeconds}) +
      "\\r\\n高压: 118 mmHg\\r\\n低压: 76 mmHg\\r\\n心率: 64 次/分\\r\\n";
  struct Case {
    const char* title;
    const char* composerButton;  // what the person taps in the composer, when one opens
    const char* service;
    std::string contentsStart;
    const char* contentsHave;
    const char* alert;
    bool pageAgain;  // the result screen shows again over a closed composer
    bool returnAnnounced;
  };
  const Case cases[] = {
      {"QQ好友", nullptr, "QQ chat", "a picture of ", " bytes", nullptr, false, true},
      {"微信好友", nullptr, "WeChat chat", "a picture of ", " with a thumbnail of ", nullptr, false, false},
      {"微信朋友圈", nullptr, "WeChat Moments", "a picture of ", " with a thumbnail of ", nullptr, false,
       false},
      {"新浪微博", "发送", "Sina Weibo", "the post \"李雷,\\r\\n时间:", " with a picture of 320 x ", nullptr,
       true, false},
      {"邮件", "发送", "Mail", "the body \"[我的血压摘要]\\r\\n" + reading,
       "\" and the attachment SharedPicture (image/png, ", nullptr, true, false},
      {"短信", "发送", "Text message", "the body \"[我的血压摘要]\\r\\n" + reading, "次/分\\r\\n\"",
       "分享成功", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    sent.clear();
    heard.clear();
    long pages = pagesOfTheResult();
    ASSERT_NO_FATAL_FAILURE(shareTo(c.title));
    if (c.composerButton) {
      ASSERT_TRUE(result->presentedViewController());
      EXPECT_THAT(sent, IsEmpty());
      ASSERT_TRUE(driver.tapText(c.composerButton));
      driver.settle();
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].service, c.service);
    EXPECT_THAT(sent[0].contents, StartsWith(c.contentsStart));
    EXPECT_THAT(sent[0].contents, HasSubstr(c.contentsHave));

    advance(kAfterTheShareSeconds);
    driver.settle();
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::Active);
    EXPECT_FALSE(social::WeChatApi::shared().isRequestPending());
    EXPECT_EQ(result->presentedViewController(), nullptr);
    EXPECT_EQ(topScreen(), result);
    EXPECT_EQ(driver.topAlert() ? driver.alertMessage() : "", c.alert ? c.alert : "");
    if (c.alert) driver.pressAlertButton("确定");
    driver.settle();
    EXPECT_EQ(pagesOfTheResult() - pages, c.pageAgain ? 1 : 0);
    EXPECT_EQ(heard,
              c.returnAnnounced ? std::vector<std::string>{"AppSelfLaunchNoti"} : std::vector<std::string>{});
  }
}

TEST_F(ShareAnswersTest, ACancelledOrFailedShareSendsNothingAndShowsItsOutcome) {
  ASSERT_NO_FATAL_FAILURE(openNewestReading());
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  struct Case {
    const char* name;
    const char* title;
    std::function<void()> script;  // the service's or the person's answer, set before the share
    std::function<void()> answer;  // after the share: the person in the composer
    const char* alert;
    bool leftTheApplication;
  };
  auto composer = [this](const char* button) {
    return [this, button] {
      ASSERT_TRUE(result->presentedViewController());
      ASSERT_TRUE(driver.tapText(button));
      driver.settle();
    };
  };
  auto message = [this](ui::MessageComposeResult outcome) {
    return [this, outcome] {
      auto composer =
          std::dynamic_pointer_cast<ui::MessageComposeViewController>(result->presentedViewController());
      ASSERT_TRUE(composer);
      composer->finishWithResult(outcome);
      driver.settle();
    };
  };
  const Case cases[] = {
      {"WeChat cancelled", "微信好友", [] { social::WeChatApi::shared().setShareAnswer(-2); }, [] {}, nullptr,
       true},
      {"WeChat failed", "微信朋友圈", [] { social::WeChatApi::shared().setShareAnswer(-1); }, [] {}, nullptr,
       true},
      {"QQ failed", "QQ好友", [] { social::QQApi::shared().setSendResult(social::kQQSendFailed); }, [] {},
       "发送失败", false},
      {"Weibo cancelled", "新浪微博", [] {}, composer("取消"), nullptr, false},
      {"mail cancelled", "邮件", [] {}, composer("取消"), nullptr, false},
      {"SMS cancelled", "短信", [] {}, composer("取消"), "取消分享", false},
      {"SMS failed", "短信", [] {}, message(ui::MessageComposeResult::Failed), "分享失败", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    heard.clear();
    int backgrounds = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        &backgrounds, ui::UIApplicationDidEnterBackgroundNotification,
        [&backgrounds](const platform::Notification&) { ++backgrounds; });
    c.script();
    ASSERT_NO_FATAL_FAILURE(shareTo(c.title));
    c.answer();
    advance(kAfterTheShareSeconds);
    driver.settle();
    platform::NotificationCenter::defaultCenter().removeObserver(&backgrounds);

    EXPECT_THAT(sent, IsEmpty());
    EXPECT_EQ(backgrounds, c.leftTheApplication ? 1 : 0);
    EXPECT_EQ(ui::Application::shared().state(), ui::ApplicationState::Active);
    EXPECT_FALSE(social::WeChatApi::shared().isRequestPending());
    EXPECT_EQ(result->presentedViewController(), nullptr);
    EXPECT_EQ(driver.topAlert() ? driver.alertMessage() : "", c.alert ? c.alert : "");
    if (c.alert) driver.pressAlertButton(driver.alertButtonTitles().front());
    driver.settle();
    // A WeChat answer to a share is no sign-in's, and WeChat's return is not the person's own.
    EXPECT_THAT(heard, IsEmpty());
  }
}

}  // namespace
