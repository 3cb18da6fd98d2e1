#pragma once
// The push service's client library, as a stand-in: the application registers with a delegate (which also
// asks the phone for remote notifications), binds the device token the phone handed out, and subscribes to
// topics by name. Every request is answered on the main queue through the delegate's success callback with
// the operation's name; what was asked is kept for tests. Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace push {

// The library's operation names, as its callbacks report them.
inline constexpr char kRegisterOperation[] = "registerApp";
inline constexpr char kUnregisterOperation[] = "unregisterApp";
inline constexpr char kBindDeviceTokenOperation[] = "bindDeviceToken";
inline constexpr char kSetAliasOperation[] = "setAlias";
inline constexpr char kUnsetAliasOperation[] = "unsetAlias";
inline constexpr char kSubscribeOperation[] = "subscribe";
inline constexpr char kUnsubscribeOperation[] = "unsubscribe";
inline constexpr char kSetAccountOperation[] = "setAccount";
inline constexpr char kUnsetAccountOperation[] = "unsetAccount";
inline constexpr char kOpenAppNotifyOperation[] = "openAppNotify";
inline constexpr char kAllAliasOperation[] = "getAllAlias";
inline constexpr char kAllTopicOperation[] = "getAllTopic";

class PushServiceDelegate {
 public:
  virtual ~PushServiceDelegate() = default;
  virtual void pushRequestSucceeded(const std::string& /*operation*/, const platform::Value& /*data*/) {}
  virtual void pushRequestFailed(const std::string& /*operation*/, const platform::Value& /*data*/) {}
  virtual void pushNotificationReceived(const platform::Value& /*data*/) {}
};

class PushService {
 public:
  static PushService& shared();

  // Registers the application (the type and connect flag are the library's own switches, kept as given) and
  // asks the phone for remote notifications.
  void registerPush(std::weak_ptr<PushServiceDelegate> delegate, int type, bool connect);
  bool isRegistered() const { return registered_; }
  int registrationType() const { return type_; }
  bool connects() const { return connect_; }

  void bindDeviceToken(const platform::Data& token);
  const std::optional<platform::Data>& boundDeviceToken() const { return token_; }

  void subscribe(const std::string& topic);
  void unsubscribe(const std::string& topic);
  const std::set<std::string>& topics() const { return topics_; }

  // Every request in order, as "<operation>" or "<operation>:<topic>".
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  void answer(const std::string& operation, platform::Value data);

  std::weak_ptr<PushServiceDelegate> delegate_;
  bool registered_ = false;
  int type_ = 0;
  bool connect_ = false;
  std::optional<platform::Data> token_;
  std::set<std::string> topics_;
  std::vector<std::string> requests_;
};

}  // namespace push
