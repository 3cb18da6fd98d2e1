#pragma once
// The stand-in for the text-message composer: it keeps the message a screen prepares (recipients, subject,
// body, attachments), shows it as the phone's composer does, takes what the person types into its recipients
// (numbers separated by commas), subject and body, and ends with the outcome its delegate hears:
// the user in the window cancels or sends; a test may also choose failed (finishWithResult). The delegate
// dismisses it. A sent message is said on standard output (platform/foundation/Outbox.h); nothing is sent
// anywhere. Whether text messages can be sent at all is a setting of the stand-in (yes unless a test says
// otherwise).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {

class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

struct MessageAttachment {
  platform::Data data;
  std::string typeIdentifier;
  std::string fileName;
};

class MessageComposeViewControllerDelegate {
 public:
  virtual ~MessageComposeViewControllerDelegate() = default;
  virtual void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController& controller,
                                                               MessageComposeResult result) = 0;
};

class MessageComposeViewController : public ViewController {
 public:
  static bool canSendText();
  static void setCanSendText(bool can);

  MessageComposeViewController();

  void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const {
    return delegate_.lock();
  }

  void setRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
  const std::vector<std::string>& recipients() const { return recipients_; }
  void setSubject(std::string subject) { subject_ = std::move(subject); }
  const std::string& subject() const { return subject_; }
  void setBody(std::string body) { body_ = std::move(body); }
  const std::string& body() const { return body_; }
  void addAttachmentDataTypeIdentifierFilename(platform::Data data, std::string typeIdentifier,
                                               std::string fileName);
  const std::vector<MessageAttachment>& attachments() const { return attachments_; }

  // The outcome; the delegate hears it once (later calls do nothing).
  void finishWithResult(MessageComposeResult result);
  const std::optional<MessageComposeResult>& result() const { return result_; }

  void loadView() override;

 private:
  std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
  std::vector<std::string> recipients_;
  std::string subject_;
  std::string body_;
  std::vector<MessageAttachment> attachments_;
  std::optional<MessageComposeResult> result_;
};

}  // namespace ui
