#include "platform/social/QQApi.h"

#include "platform/foundation/ProcessValue.h"

namespace social {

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
  if (!installed_) return kQQNotInstalled;
  if (!supportsApi_) return kQQApiNotSupported;
  if (appId_.empty()) return kQQAppNotRegistered;
  sent_.push_back({message, toQZone});
  return sendResult_;
}

}  // namespace social
