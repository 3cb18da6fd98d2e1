#include "platform/ui/composers/MailComposeViewController.h"

#include "platform/foundation/Outbox.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/composers/ComposerForm.h"

namespace ui {
namespace {

struct MailSetting {
  bool canSend = true;
};

MailSetting& setting() {
  static platform::ProcessValue<MailSetting> shared;
  return shared.get();
}

// What a sent mail carries: its addresses and subject where it has them, its body and its attachments.
std::string contentsOf(const MailComposeViewController& mail) {
  std::string contents;
  auto addresses = [&](const char* field, const std::vector<std::string>& recipients) {
    if (!recipients.empty()) contents += std::string(field) + " " + joinedItems(recipients) + ", ";
  };
  addresses("to", mail.toRecipients());
  addresses("cc", mail.ccRecipients());
  addresses("bcc", mail.bccRecipients());
  if (!mail.subject().empty()) contents += "the subject " + platform::Outbox::quoted(mail.subject()) + ", ";
  contents += "the body " + platform::Outbox::quoted(mail.messageBody());
  for (const auto& attachment : mail.attachments())
    contents += " and the attachment " + attachment.fileName + " (" + attachment.mimeType + ", " +
                std::to_string(attachment.data.size()) + " bytes)";
  return contents;
}

}  // namespace

bool MailComposeViewController::canSendMail() {
  return setting().canSend;
}

void MailComposeViewController::setCanSendMail(bool can) {
  setting().canSend = can;
}

MailComposeViewController::MailComposeViewController() = default;

void MailComposeViewController::setMessageBodyIsHTML(std::string body, bool isHTML) {
  body_ = std::move(body);
  bodyIsHTML_ = isHTML;
}

void MailComposeViewController::addAttachmentDataMimeTypeFileName(platform::Data data, std::string mimeType,
                                                                  std::string fileName) {
  attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

void MailComposeViewController::finishWithResult(MailComposeResult result, std::optional<std::string> error) {
  if (result_) return;
  result_ = result;
  if (result == MailComposeResult::Sent) platform::Outbox::send({"Mail", contentsOf(*this)});
  auto keepAlive = strongAs<ViewController>();
  if (auto delegate = mailComposeDelegate())
    delegate->mailComposeControllerDidFinishWithResultError(*this, result, error);
}

void MailComposeViewController::loadView() {
  ComposerFormContent content;
  content.title = subject_.empty() ? "新邮件" : subject_;
  content.fields = {{"收件人:", joinedItems(to_)}, {"抄送:", joinedItems(cc_)}, {"主题:", subject_}};
  std::vector<std::string> names;
  for (const auto& attachment : attachments_)
    names.push_back(attachment.fileName + " (" + attachment.mimeType + ")");
  if (!names.empty()) content.fields.push_back({"附件:", joinedItems(names)});
  content.body = body_;
  std::weak_ptr<Object> weakSelf = weak_from_this();
  auto finish = [this, weakSelf](MailComposeResult result) {
    return [this, weakSelf, result] {
      if (!weakSelf.expired()) finishWithResult(result);
    };
  };
  content.cancel = finish(MailComposeResult::Cancelled);
  content.send = finish(MailComposeResult::Sent);
  setView(makeComposerForm(content));
}

}  // namespace ui
