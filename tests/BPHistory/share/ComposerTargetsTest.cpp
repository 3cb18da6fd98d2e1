// Mail, SMS and Sina Weibo: the composers' bodies and attachment, their refusals with their alerts, how each
// end is announced, and what a person types into a composer, which is what the line of a sent one says.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/Outbox.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "tests/BPHistory/share/ShareFixture.h"

namespace {

using sharetest::Posted;
using sharetest::ShareFixture;

class ComposerTargetsTest : public ShareFixture {
 protected:
  // Builds the summary lines for any values; each line, the last one too, ends in "\r\n".
  std::string readingText(int sys, int dia, int pulse) const {
    return "时间: " + when() + "\r\n高压: " + std::to_string(sys) + " mmHg\r\n低压: " + std::to_string(dia) +
           " mmHg\r\n心率: " + std::to_string(pulse) + " 次/分\r\n";
  }
};

// Each field and the body tapped, then typed into on the keys on the screen (the pointer's road; the
// body with the computer's keyboard), and sent from the composer's bar.
TEST_F(ComposerTargetsTest, EveryComposerFieldTakesTypingAndTheSentLineSaysWhatGoesToWhom) {
  std::vector<platform::OutgoingMessage> sent;
  platform::Outbox::setObserver([&](const platform::OutgoingMessage& message) { sent.push_back(message); });
  // Finds a field by its label, taps it, and settles so the keyboard is up before typing on the
  // keys.
  auto typeInto = [&](const std::string& field, const std::string& text) {
    auto entry = driver.find(field);
    ASSERT_TRUE(entry) << field;
    EXPECT_TRUE(driver.tap(*entry)) << field;
    driver.settle();
    EXPECT_TRUE(driver.typeOnKeys(text)) << field;
  };
  // Each composer here has exactly one body text view.
  auto typeIntoBody = [&](const std::string& text) {
    auto bodies = driver.findAll<ui::TextView>();
    ASSERT_EQ(bodies.size(), 1u);
    // On its first line: the keyboard covers its lower part.
    ui::Rect body = driver.frameOnScreen(*bodies[0]);
    // Taps 10 points below the body's top edge.
    driver.tapAt({body.midX(), body.minY() + 10});
    driver.settle();
    EXPECT_TRUE(driver.type(text));
  };
  // The summary has no closing blank line; each composer adds its own ending.
  const std::string summary = "[我的血压摘要]\r\n" + readingText(120, 80, 72);

  share(NXShareTargetEmail, {reading(120, 80, 72)}, nullptr);
  ASSERT_TRUE(presented<ui::MailComposeViewController>());
  typeInto("收件人:", "mum@example.com, dad@example.com");
  typeInto("抄送:", "dr.wang@example.com");
  typeInto("主题:", "bp");
  typeIntoBody("请看看。");
  EXPECT_TRUE(driver.screenshot(std::string(NX_HISTORY_RENDERS) + "/share-mail-typed.png", 2));
  ASSERT_TRUE(driver.tapText("发送"));
  driver.settle();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, "Mail");
  // The recipients are listed as typed, then the cc, the subject and the quoted body.
  EXPECT_EQ(sent[0].contents,
            "to mum@example.com, dad@example.com, cc dr.wang@example.com, the subject \"bp\", "
            "the body " +
                platform::Outbox::quoted(summary + "\r\n请看看。"));

  share(NXShareTargetMessage, {reading(120, 80, 72)}, nullptr);
  ASSERT_TRUE(presented<ui::MessageComposeViewController>());
  // Numbers separated as a person separates them, and one written with its country code.
  typeInto("收件人:", "13800138000, 13900139000;+8613700137000");
  EXPECT_TRUE(driver.screenshot(std::string(NX_HISTORY_RENDERS) + "/share-sms-recipients.png", 2));
  typeIntoBody("早上量的");
  ASSERT_TRUE(driver.tapText("发送"));
  driver.settle();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].service, "Text message");
  // Commas, commas with spaces and semicolons all come out as ", ".
  EXPECT_EQ(sent[1].contents, "to 13800138000, 13900139000, +8613700137000, the body " +
                                  platform::Outbox::quoted(summary + "早上量的"));
  // A sent text shows an alert that must be dismissed before the next share.
  driver.pressAlertButton("确定");
  driver.settle();

  // Sina needs a configured account; without one the share shows only an alert.
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  share(NXShareTargetSina, {reading(120, 80, 72)}, nullptr);
  ASSERT_TRUE(presented<ui::SocialComposeViewController>());
  typeIntoBody("加油");
  ASSERT_TRUE(driver.tapText("发送"));
  driver.settle();
  ASSERT_EQ(ui::SocialComposeViewController::posts().size(), 1u);
  // The typed text follows the pulse line of the initial text.
  EXPECT_THAT(ui::SocialComposeViewController::posts()[0].text, testing::EndsWith("次/分\r\n加油"));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_THAT(sent[2].contents, testing::HasSubstr("加油"));
}

TEST_F(ComposerTargetsTest, MailCarriesTheSummaryAndThePictureAsSharedPicture) {
  share(NXShareTargetEmail, {reading(120, 80, 72)}, nullptr);
  auto mail = presented<ui::MailComposeViewController>();
  ASSERT_TRUE(mail);
  // With readings, the mail gets a plain-text body ending in a blank line, no subject, no
  // recipients and no attachment.
  EXPECT_EQ(mail->messageBody(), "[我的血压摘要]\r\n" + readingText(120, 80, 72) + "\r\n");
  EXPECT_FALSE(mail->isBodyHTML());
  EXPECT_EQ(mail->subject(), "");
  EXPECT_TRUE(mail->toRecipients().empty());
  EXPECT_TRUE(mail->attachments().empty());

  // A failed mail still dismisses the composer and posts the mail end with true.
  mail->finishWithResult(ui::MailComposeResult::Failed);
  driver.settle();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareEmailOver, true}}));

  auto photo = picture(320, 750);
  // With no readings but a picture, the body is empty and the picture is the only attachment.
  share(NXShareTargetEmail, {}, photo);
  mail = presented<ui::MailComposeViewController>();
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->messageBody(), "");
  ASSERT_EQ(mail->attachments().size(), 1u);
  EXPECT_EQ(mail->attachments()[0].fileName, "SharedPicture");
  EXPECT_EQ(mail->attachments()[0].mimeType, "image/png");
  EXPECT_EQ(mail->attachments()[0].data, *photo->pngData());
}

TEST_F(ComposerTargetsTest, WithoutAMailAccountTheAlertsDismissalEndsTheMailShare) {
  // Without a mail account no composer appears; the tagged alert's dismissal posts the end.
  ui::MailComposeViewController::setCanSendMail(false);
  share(NXShareTargetEmail, {reading(120, 80, 72)}, nullptr);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertMessage(), "请在iOS设备的“邮件”应用程序中设定您的电子邮件账户。");
  EXPECT_EQ(driver.topAlert()->tag(), kMailAlertTag);
  EXPECT_TRUE(posted.empty());
  driver.pressAlertButton("确定");
  driver.settle();
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareEmailOver, true}}));
}

TEST_F(ComposerTargetsTest, SmsSendsTheFirstReadingAndAlertsItsOutcome) {
  // The text message ignores the picture and carries only the first of the two readings.
  share(NXShareTargetMessage, {reading(120, 80, 72), reading(150, 95, 88)}, picture(320, 100));
  auto message = presented<ui::MessageComposeViewController>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->body(), "[我的血压摘要]\r\n" + readingText(120, 80, 72));
  EXPECT_TRUE(message->attachments().empty());

  struct Case {
    ui::MessageComposeResult result;
    const char* alert;
  } cases[] = {{ui::MessageComposeResult::Failed, "分享失败"},
               {ui::MessageComposeResult::Cancelled, "取消分享"},
               {ui::MessageComposeResult::Sent, "分享成功"}};
  // Each case after the first needs a new composer, because finishing dismisses the current one.
  for (const auto& c : cases) {
    if (!message) {
      share(NXShareTargetMessage, {reading(120, 80, 72)}, nullptr);
      message = presented<ui::MessageComposeViewController>();
      ASSERT_TRUE(message);
    }
    message->finishWithResult(c.result);
    message.reset();
    driver.settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(driver.alertTitle(), "提示信息");
    EXPECT_EQ(driver.alertMessage(), c.alert);
    EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
    driver.pressAlertButton("确定");
    driver.settle();
  }
  // No text-message result ever posts an end notification.
  EXPECT_TRUE(posted.empty());

  // Without text capability an alert appears in place of the composer.
  ui::MessageComposeViewController::setCanSendText(false);
  share(NXShareTargetMessage, {reading(120, 80, 72)}, nullptr);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(driver.alertTitle(), "提示信息");
  EXPECT_EQ(driver.alertMessage(), "设备没有短信功能");
}

// Sina takes the last reading and writes it with commas, no space after each colon, and the name
// first.
TEST_F(ComposerTargetsTest, SinaWeiboPostsTheLastReadingLineByLine) {
  ui::SocialComposeViewController::setAccountConfigured(ui::SocialService::SinaWeibo, true);
  auto photo = picture(320, 100);
  share(NXShareTargetSina, {reading(120, 80, 72), reading(150, 95, 88)}, photo);

  auto sheet = presented<ui::SocialComposeViewController>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet, sharing()->slComposerSheet());
  EXPECT_EQ(sheet->serviceType(), ui::SocialService::SinaWeibo);
  EXPECT_EQ(sheet->initialText(),
            "李雷,\r\n时间:" + when() + ",\r\n高压:150 mmHg,\r\n低压:95 mmHg,\r\n心率:88 次/分\r\n");
  EXPECT_EQ(sheet->images(), std::vector<ui::ImagePtr>{photo});
  EXPECT_TRUE(driver.screenshot(std::string(NX_HISTORY_RENDERS) + "/share-sina.png", 2));

  sheet->finishWithResult(ui::SocialComposeResult::Done);
  driver.settle();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  // Sina's end is posted with false, and Done posts the initial text unchanged.
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareSinaOver, false}}));
  ASSERT_EQ(ui::SocialComposeViewController::posts().size(), 1u);
  EXPECT_EQ(ui::SocialComposeViewController::posts()[0].text, sheet->initialText());

  posted.clear();
  // With no name at all, the first line is empty.
  share(NXShareTargetSina, {reading(120, 80, 72)}, nullptr, std::nullopt);
  sheet = presented<ui::SocialComposeViewController>();
  ASSERT_TRUE(sheet);
  EXPECT_THAT(sheet->initialText(), testing::StartsWith("\r\n时间:"));
  sheet->finishWithResult(ui::SocialComposeResult::Cancelled);
  driver.settle();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareSinaOver, false}}));
  // Cancelling posts nothing, so the count stays at 1.
  EXPECT_EQ(ui::SocialComposeViewController::posts().size(), 1u);

  posted.clear();
  // With no readings, a picture alone opens no composer and posts nothing.
  share(NXShareTargetSina, {}, photo);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_TRUE(posted.empty());
}

TEST_F(ComposerTargetsTest, WithoutASinaAccountTheAlertsDismissalEndsTheShare) {
  // The account isn't configured here, so the share shows an alert and keeps no composer sheet.
  share(NXShareTargetSina, {reading(120, 80, 72)}, nullptr);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(sharing()->slComposerSheet(), nullptr);
  EXPECT_EQ(driver.alertTitle(), "错误");
  EXPECT_EQ(driver.alertMessage(), "您未设定Weibo账户。您可以在“设置”中新增或建立Weibo账户。");
  EXPECT_EQ(driver.topAlert()->tag(), kSinaAlertTag);
  driver.pressAlertButton("确定");
  driver.settle();
  // The alert's dismissal posts the end with true, unlike a finished composer, which posts false.
  EXPECT_EQ(posted, (std::vector<Posted>{{kShareSinaOver, true}}));
}

}  // namespace
