/*
 * Records each push request in order, updates the kept state (registration, token, topics), then
 * answers on the main queue through the delegate. Every operation shown answers with
 * pushRequestSucceeded and the operation's name.
 */
#include "platform/push/PushService.h"

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/push/RemoteNotifications.h"

namespace push {

PushService& PushService::shared() {
  static platform::ProcessValue<PushService> shared;
  return shared.get();
}

void PushService::answer(const std::string& operation, platform::Value data) {
  // Captures the delegate as it is now. A later registerPush with another delegate does not
  // redirect answers already queued, and a destroyed delegate gets none.
  platform::dispatchMain([delegate = delegate_, operation, data = std::move(data)] {
    if (auto answered = delegate.lock()) answered->pushRequestSucceeded(operation, data);
  });
}

void PushService::registerPush(std::weak_ptr<PushServiceDelegate> delegate, int type, bool connect) {
  delegate_ = std::move(delegate);
  registered_ = true;
  type_ = type;
  connect_ = connect;
  requests_.push_back(kRegisterOperation);
  // The phone's own answer, a token or an error, comes separately through RemoteNotifications'
  // receiver.
  RemoteNotifications::shared().registerForRemoteNotifications();
  answer(kRegisterOperation, platform::Value::makeDictionary());
}

void PushService::bindDeviceToken(const platform::Data& token) {
  token_ = token;
  requests_.push_back(kBindDeviceTokenOperation);
  answer(kBindDeviceTokenOperation, platform::Value::makeDictionary());
}

void PushService::subscribe(const std::string& topic) {
  // Topics form a set, so subscribing twice keeps one topic but logs two requests.
  topics_.insert(topic);
  requests_.push_back(std::string(kSubscribeOperation) + ":" + topic);
  answer(kSubscribeOperation, platform::Value::makeDictionary({{"topic", topic}}));
}

void PushService::unsubscribe(const std::string& topic) {
  topics_.erase(topic);
  requests_.push_back(std::string(kUnsubscribeOperation) + ":" + topic);
  answer(kUnsubscribeOperation, platform::Value::makeDictionary({{"topic", topic}}));
}

}  // namespace push
