/*
 * Keeps a mail's recipients, subject, body and attachments, builds the composer form from them
 * when the view loads, and writes typed edits back as they happen. The form's send and cancel
 * buttons, or a direct call, go through finishWithResult. It records the first outcome, prints a
 * sent mail through platform::Outbox and tells the delegate. Whether mail can be sent is one flag
 * shared by all instances.
 */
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
  // The value is a static in this function, so every controller and test reads and sets the same
  // flag.
  static platform::ProcessValue<MailSetting> shared;
  return shared.get();
}

// What a sent mail carries: its addresses and subject where it has them, its body and its attachments.
std::string contentsOf(const MailComposeViewController& mail) {
  std::string contents;
  // Only lists that have recipients appear, each followed by ", ": to ["a@b"] with an empty cc
  // gives "to a@b, " before the subject and body.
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
  // Only the first outcome counts. Later calls, including a second button tap, return before
  // reaching the outbox or the delegate.
  if (result_) return;
  result_ = result;
  if (result == MailComposeResult::Sent) platform::Outbox::send({"Mail", contentsOf(*this)});
  // Holds a strong reference while the delegate runs, since the delegate may dismiss and release
  // this controller from inside the call.
  auto keepAlive = strongAs<ViewController>();
  if (auto delegate = mailComposeDelegate())
    delegate->mailComposeControllerDidFinishWithResultError(*this, result, error);
}

void MailComposeViewController::loadView() {
  ComposerFormContent content;
  content.title = subject_.empty() ? "新邮件" : subject_;
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // What the person types goes into the mail as it is typed.
  auto typed = [this, weakSelf](auto keep) {
    return [this, weakSelf, keep](const std::string& text) {
      if (!weakSelf.expired()) keep(*this, text);
    };
  };
  // A pointer to member lets the to and cc rows share one handler, which replaces the list with
  // the typed items. bcc has no row.
  auto recipients = [typed](std::vector<std::string> MailComposeViewController::*list) {
    return typed(
        [list](MailComposeViewController& mail, const std::string& text) { mail.*list = typedItems(text); });
  };
  content.fields = {
      {"收件人:", joinedItems(to_), recipients(&MailComposeViewController::to_), KeyboardType::EmailAddress},
      {"抄送:", joinedItems(cc_), recipients(&MailComposeViewController::cc_), KeyboardType::EmailAddress},
      {"主题:", subject_,
       typed([](MailComposeViewController& mail, const std::string& text) { mail.subject_ = text; })}};
  std::vector<std::string> names;
  for (const auto& attachment : attachments_)
    names.push_back(attachment.fileName + " (" + attachment.mimeType + ")");
  // All attachments share one row with no handler, so they are only shown.
  if (!names.empty()) content.fields.push_back({"附件:", joinedItems(names), {}});
  content.body = body_;
  content.bodyEdited =
      typed([](MailComposeViewController& mail, const std::string& text) { mail.body_ = text; });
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
