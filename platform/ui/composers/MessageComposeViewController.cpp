#include "platform/ui/composers/MessageComposeViewController.h"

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
  if (result_) return;
  result_ = result;
  auto keepAlive = strongAs<ViewController>();
  if (auto delegate = messageComposeDelegate())
    delegate->messageComposeViewControllerDidFinishWithResult(*this, result);
}

void MessageComposeViewController::loadView() {
  ComposerFormContent content;
  content.title = "新信息";
  std::string to;
  for (const auto& recipient : recipients_) to += (to.empty() ? "" : ", ") + recipient;
  content.fields = {{"收件人:", to}};
  if (!subject_.empty()) content.fields.push_back({"主题:", subject_});
  for (const auto& attachment : attachments_) content.fields.push_back({"附件:", attachment.fileName});
  content.body = body_;
  std::weak_ptr<Object> weakSelf = weak_from_this();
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
