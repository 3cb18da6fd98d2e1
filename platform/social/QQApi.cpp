/*
 * Sends QQ messages through one shared instance: sendReq and SendReqToQZone both go through send.
 * send checks installation, interface support and a registered id in that order, records the
 * message, and answers the scripted code. Only when that code is success does takeMessage describe
 * the message on the outbox and switch away. After a short delay it hands back a URL in the
 * registered id's scheme that carries the success code.
 */
#include "platform/social/QQApi.h"

#include "platform/foundation/Outbox.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/social/ApplicationSwitch.h"

namespace social {
namespace {

constexpr char kQQApplicationIdentifier[] = "com.tencent.mqq";
// How long the person stays in QQ to send a message.
constexpr double kPersonSendsSeconds = 1.5;

// Describes a message for the outbox by its kind. News breaks out of the switch and falls to the
// link description below, so a news item's text and data are not shown.
std::string contentsOf(const QQMessage& message) {
  switch (message.kind) {
    case QQMessage::Kind::Text:
      return "the text " + platform::Outbox::quoted(message.text);
    case QQMessage::Kind::Image:
      return platform::Outbox::pictureOf(message.data.size());
    case QQMessage::Kind::News:
      break;
  }
  return "the link " + message.url + " titled " + platform::Outbox::quoted(message.title) + " with " +
         platform::Outbox::pictureOf(message.previewData.size());
}

}  // namespace

QQApi& QQApi::shared() {
  static platform::ProcessValue<QQApi> shared;
  return shared.get();
}

std::string QQApi::getQQInstallUrl() {
  return "https://im.qq.com/";
}

int QQApi::sendReq(const QQMessage& message) {
  return send(message, false);
}

int QQApi::SendReqToQZone(const QQMessage& message) {
  return send(message, true);
}

int QQApi::send(const QQMessage& message, bool toQZone) {
  // The checks run in this order, so a missing install answers kQQNotInstalled even when no id is
  // registered. None of these early answers records the message.
  if (!installed_) return kQQNotInstalled;
  if (!supportsApi_) return kQQApiNotSupported;
  if (appId_.empty()) return kQQAppNotRegistered;
  sent_.push_back({message, toQZone});
  // A scripted failure code is still recorded in sent_, but it hands nothing over and switches
  // nowhere.
  if (sendResult_ == kQQSendSucceeded) takeMessage(message, toQZone);
  return sendResult_;
}

void QQApi::takeMessage(const QQMessage& message, bool toQZone) const {
  platform::Outbox::send({toQZone ? "QZone" : "QQ chat", contentsOf(message)});
  switchToOtherApplication();
  std::string url = "tencent" + appId_ + "://share?result=" + std::to_string(kQQSendSucceeded);
  platform::RunLoop::main().postAfter(kPersonSendsSeconds,
                                      [url] { handBackToApplication(url, kQQApplicationIdentifier); });
}

}  // namespace social
