// The targets that go through the phone's own composers: mail, SMS, and the social posting sheets (Sina
// Weibo; Twitter and Facebook, which no request reaches).

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"
#include "BPHistory/share/ShareTexts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "store/model/BPMeasureResult.h"

namespace {

constexpr char kMailAttachmentType[] = "image/png";
constexpr char kMailAttachmentName[] = "SharedPicture";
constexpr char kNoMailMessage[] = "请在iOS设备的“邮件”应用程序中设定您的电子邮件账户。";
constexpr char kNoticeTitle[] = "提示信息";

// What each posting sheet shows when no account of its service is set up, and what its end does.
struct PostingSheetKind {
  const char* missingAccountMessage;
  const char* alertButton;
  // Tag set on the missing-account alert, whose delegate is this service, so its answer can be
  // told apart.
  int alertTag;
  const char* endNotification;
  // Whether the sheet's completion handler dismisses the display view controller before posting
  // the end notification.
  bool dismissedByService;
};

// Facebook, and any service value the switch does not name, gets the Facebook entry, whose
// completion does not dismiss the display controller.
PostingSheetKind postingSheetKind(ui::SocialService service) {
  switch (service) {
    case ui::SocialService::SinaWeibo:
      return {"您未设定Weibo账户。您可以在“设置”中新增或建立Weibo账户。", "确定", kSinaAlertTag,
              kShareSinaOver, true};
    case ui::SocialService::Twitter:
      return {
          "There are no Twitter accounts configured. You can add or create a Twitter account in your device "
          "settings.",
          "OK", kTwitterAlertTag, kShareTwitterOver, true};
    case ui::SocialService::Facebook:
      break;
  }
  return {
      "There are no Facebook accounts configured. You can add or create a Facebook account in your device "
      "settings.",
      "OK", kFacebookAlertTag, kShareFacebookOver, false};
}

// Failed, and any result value not named, gives the failure text.
const char* messageResultText(ui::MessageComposeResult result) {
  switch (result) {
    case ui::MessageComposeResult::Cancelled:
      return "取消分享";
    case ui::MessageComposeResult::Sent:
      return "分享成功";
    case ui::MessageComposeResult::Failed:
      break;
  }
  return "分享失败";
}

}  // namespace

// ---- Mail
// --------------------------------------------------------------------------------------------------

void NXSharing::shareToEmailWithData(const ShareContent& content, std::uint64_t attachDataType) {
  // Without a mail account an alert tagged kMailAlertTag is shown with this service as delegate;
  // no composer opens and no kShareEmailOver is posted here.
  if (!ui::MailComposeViewController::canSendMail()) {
    auto alert = std::make_shared<ui::AlertView>("", platform::localized(kNoMailMessage), weak_from_this(),
                                                 platform::localized("确定"));
    alert->setTag(kMailAlertTag);
    alert->show();
    return;
  }
  displayMailController(content, attachDataType);
}

void NXSharing::displayMailController(const ShareContent& content, std::uint64_t) {
  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->setMailComposeDelegate(weak_from_this());
  std::string body = share_texts::mailBody(shareReadingTexts(content));
  // The picture is attached only when it encodes to PNG; otherwise the mail carries the body
  // alone.
  if (content.image)
    if (auto png = content.image->pngData())
      composer->addAttachmentDataMimeTypeFileName(std::move(*png), kMailAttachmentType, kMailAttachmentName);
  // The body is sent as plain text, not HTML.
  composer->setMessageBodyIsHTML(body, false);
  presentFromDisplay(composer);
}

void NXSharing::mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                              ui::MailComposeResult,
                                                              const std::optional<std::string>&) {
  // The result and error are ignored: every finish dismisses the composer and posts
  // kShareEmailOver.
  controller.dismissViewController(true);
  post(kShareEmailOver, true);
}

// ---- SMS
// ---------------------------------------------------------------------------------------------------

void NXSharing::shareToMessageWithData(const ShareContent& content) {
  if (!ui::MessageComposeViewController::canSendText()) {
    alertWithTitle(kNoticeTitle, "设备没有短信功能");
    return;
  }
  auto composer = std::make_shared<ui::MessageComposeViewController>();
  composer->setBody(share_texts::smsBody(shareReadingTexts(content)));
  composer->setMessageComposeDelegate(weak_from_this());
  presentFromDisplay(composer);
}

void NXSharing::messageComposeViewControllerDidFinishWithResult(ui::MessageComposeViewController& controller,
                                                                ui::MessageComposeResult result) {
  // The composer is dismissed without animation and the result is shown as an alert; no end
  // notification is posted for SMS.
  controller.dismissViewController(false);
  alertWithTitle(kNoticeTitle, messageResultText(result));
}

// ---- Posting sheets
// ----------------------------------------------------------------------------------------

std::vector<std::string> NXSharing::getBPShareInformation(const Readings& readings) {
  std::vector<std::string> texts;
  // Null readings are skipped, so there may be fewer texts than readings.
  for (const auto& reading : readings)
    if (reading) texts.push_back(share_texts::sinaReadingText(*reading));
  return texts;
}

void NXSharing::shareToSinaWithData(const ShareContent& content) {
  // Sina needs records; a picture without records is not shared.
  if (!content.hasRecords()) return;
  std::vector<std::string> texts;
  // Only blood pressure requests produce reading texts; other data types leave texts empty.
  if (content.dataType == NXShareDataTypeBloodPressure) texts = getBPShareInformation(content.readings);
  // Only the last reading's text is used, after the name line; readings A and B give the name line
  // and B's text.
  std::string text = texts.empty() ? "" : share_texts::nameLine(content.userName) + texts.back();
  // For "Tom\r\nTime:…\r\nSYS:…" each line but the last gains a comma before its CR LF, and the
  // last gains a CR LF.
  text = share_texts::sinaLinePass(text);
  // sinaLinePass always returns at least a CR LF, so text is not empty here and the sheet opens
  // whenever records exist.
  if (!text.empty() || content.image) sendSina(text, content.image);
}

void NXSharing::sendSina(const std::string& text, const ui::ImagePtr& photo) {
  sendSocialSheet(ui::SocialService::SinaWeibo, text, photo);
}

void NXSharing::sendTwitter(const std::string& text, const ui::ImagePtr& photo) {
  sendSocialSheet(ui::SocialService::Twitter, text, photo);
}

void NXSharing::sendFacebook(const std::string& text, const ui::ImagePtr& photo) {
  sendSocialSheet(ui::SocialService::Facebook, text, photo);
}

void NXSharing::sendSocialSheet(ui::SocialService service, const std::string& text,
                                const ui::ImagePtr& photo) {
  const PostingSheetKind kind = postingSheetKind(service);
  // Stored in slComposerSheet_, replacing any earlier sheet; null means the service cannot
  // compose, so the missing-account alert is shown instead.
  slComposerSheet_ = ui::SocialComposeViewController::composeViewControllerForServiceType(service);
  if (!slComposerSheet_) {
    auto alert = std::make_shared<ui::AlertView>(platform::localized("Error"),
                                                 platform::localized(kind.missingAccountMessage),
                                                 weak_from_this(), platform::localized(kind.alertButton));
    alert->setTag(kind.alertTag);
    alert->show();
    return;
  }
  slComposerSheet_->setInitialText(text);
  slComposerSheet_->addImage(photo);
  std::weak_ptr<NXSharing> weak = weak_from_this();
  // The handler holds the service weakly, so it does nothing once the service is gone; the compose
  // result is ignored.
  slComposerSheet_->setCompletionHandler([weak, kind](ui::SocialComposeResult) {
    auto self = weak.lock();
    if (!self) return;
    if (kind.dismissedByService)
      if (auto display = self->displayViewController()) display->dismissViewController(true);
    self->post(kind.endNotification, false);
  });
  presentFromDisplay(slComposerSheet_);
}
