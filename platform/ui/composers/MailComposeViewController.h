#pragma once
// The stand-in for the mail composer: it keeps what a screen puts in the mail (subject, recipients, body,
// attachments), shows it as the phone's composer does, takes what the person types into its recipients
// (separated by commas), copies, subject and body, and ends with the outcome its delegate hears: the user in
// the window cancels or sends; a test may also choose saved or failed (finishWithResult). The delegate
// dismisses it. A sent mail is said on standard output (platform/foundation/Outbox.h); nothing is sent
// anywhere. Whether mail can be sent at all is a setting of the stand-in (yes unless a test says otherwise).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {

class MailComposeViewController;

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

struct MailAttachment {
  platform::Data data;
  std::string mimeType;
  std::string fileName;
};

class MailComposeViewControllerDelegate {
 public:
  virtual ~MailComposeViewControllerDelegate() = default;
  virtual void mailComposeControllerDidFinishWithResultError(MailComposeViewController& /*controller*/,
                                                             MailComposeResult /*result*/,
                                                             const std::optional<std::string>& /*error*/) {}
};

class MailComposeViewController : public ViewController {
 public:
  static bool canSendMail();
  static void setCanSendMail(bool can);

  MailComposeViewController();

  void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<MailComposeViewControllerDelegate> mailComposeDelegate() const { return delegate_.lock(); }

  void setSubject(std::string subject) { subject_ = std::move(subject); }
  const std::string& subject() const { return subject_; }
  void setToRecipients(std::vector<std::string> recipients) { to_ = std::move(recipients); }
  const std::vector<std::string>& toRecipients() const { return to_; }
  void setCcRecipients(std::vector<std::string> recipients) { cc_ = std::move(recipients); }
  const std::vector<std::string>& ccRecipients() const { return cc_; }
  void setBccRecipients(std::vector<std::string> recipients) { bcc_ = std::move(recipients); }
  const std::vector<std::string>& bccRecipients() const { return bcc_; }
  void setMessageBodyIsHTML(std::string body, bool isHTML);
  const std::string& messageBody() const { return body_; }
  bool isBodyHTML() const { return bodyIsHTML_; }
  void addAttachmentDataMimeTypeFileName(platform::Data data, std::string mimeType, std::string fileName);
  const std::vector<MailAttachment>& attachments() const { return attachments_; }

  // The outcome; the delegate hears it once (later calls do nothing).
  void finishWithResult(MailComposeResult result, std::optional<std::string> error = std::nullopt);
  const std::optional<MailComposeResult>& result() const { return result_; }

  void loadView() override;

 private:
  std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
  std::string subject_;
  std::vector<std::string> to_, cc_, bcc_;
  std::string body_;
  bool bodyIsHTML_ = false;
  std::vector<MailAttachment> attachments_;
  std::optional<MailComposeResult> result_;
};

}  // namespace ui
