/*
 * Does for a text message what the mail composer does for mail. It keeps recipients, subject, body
 * and attachments, shows them in the composer form when the view loads, and writes typed edits
 * back. On the first outcome it prints a sent message through platform::Outbox and tells the
 * delegate. The can-send flag lives in its own static, separate from the mail flag.
 */
#include "platform/ui/composers/MessageComposeViewController.h"

#include "platform/foundation/Outbox.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/composers/ComposerForm.h"

namespace ui {
namespace {

struct MessageSetting {
  bool canSend = true;
};

MessageSetting& setting() {
  static platform::ProcessValue<MessageSetting> shared;
  return shared.get();
}

// What a sent message carries: its recipients and subject where it has them, its body and its attachments.
std::string contentsOf(const MessageComposeViewController& message) {
  std::string contents;
  // A sent message with recipients ["1", "2"] and no subject reads "to 1, 2, the body " followed
  // by the quoted body. Attachments add their name and byte count but no type.
  if (!message.recipients().empty()) contents += "to " + joinedItems(message.recipients()) + ", ";
  if (!message.subject().empty())
    contents += "the subject " + platform::Outbox::quoted(message.subject()) + ", ";
  contents += "the body " + platform::Outbox::quoted(message.body());
  for (const auto& attachment : message.attachments())
    contents += " and the attachment " + attachment.fileName + " (" + std::to_string(attachment.data.size()) +
                " bytes)";
  return contents;
}

}  // namespace

bool MessageComposeViewController::canSendText() {
  return setting().canSend;
}

void MessageComposeViewController::setCanSendText(bool can) {
  setting().canSend = can;
}

MessageComposeViewController::MessageComposeViewController() = default;

void MessageComposeViewController::addAttachmentDataTypeIdentifierFilename(platform::Data data,
                                                                           std::string typeIdentifier,
                                                                           std::string fileName) {
  attachments_.push_back({std::move(data), std::move(typeIdentifier), std::move(fileName)});
}

void MessageComposeViewController::finishWithResult(MessageComposeResult result) {
  // Only the first outcome is recorded; a later call returns before reaching the outbox or the
  // delegate.
  if (result_) return;
  result_ = result;
  if (result == MessageComposeResult::Sent) platform::Outbox::send({"Text message", contentsOf(*this)});
  // Keeps the controller alive across the delegate call, which may release it.
  auto keepAlive = strongAs<ViewController>();
  if (auto delegate = messageComposeDelegate())
    delegate->messageComposeViewControllerDidFinishWithResult(*this, result);
}

void MessageComposeViewController::loadView() {
  ComposerFormContent content;
  content.title = "新信息";
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // What the person types goes into the message as it is typed.
  auto typed = [this, weakSelf](auto keep) {
    return [this, weakSelf, keep](const std::string& text) {
      if (!weakSelf.expired()) keep(*this, text);
    };
  };
  // Recipients are typed on a numbers-and-punctuation keyboard and split on commas or semicolons.
  content.fields = {{"收件人:", joinedItems(recipients_),
                     typed([](MessageComposeViewController& message, const std::string& text) {
                       message.recipients_ = typedItems(text);
                     }),
                     KeyboardType::NumbersAndPunctuation}};
  // A subject row appears only when a subject was set before the view loaded; with none, no
  // subject can be typed.
  if (!subject_.empty())
    content.fields.push_back(
        {"主题:", subject_, typed([](MessageComposeViewController& message, const std::string& text) {
           message.subject_ = text;
         })});
  // Each attachment gets its own display-only row showing just its file name.
  for (const auto& attachment : attachments_) content.fields.push_back({"附件:", attachment.fileName, {}});
  content.body = body_;
  content.bodyEdited =
      typed([](MessageComposeViewController& message, const std::string& text) { message.body_ = text; });
  auto finish = [this, weakSelf](MessageComposeResult result) {
    return [this, weakSelf, result] {
      if (!weakSelf.expired()) finishWithResult(result);
    };
  };
  content.cancel = finish(MessageComposeResult::Cancelled);
  content.send = finish(MessageComposeResult::Sent);
  setView(makeComposerForm(content));
}

}  // namespace ui
