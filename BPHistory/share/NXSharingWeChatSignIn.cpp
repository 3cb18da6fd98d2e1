// A WeChat sign-in answered to the share service: the code goes through the same OAuth exchange as the
// account sign-in (access token and open id, then the user's information, off the main queue), and the
// account id that the identity rules make is announced as "ThirdAuthen".

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"
#include "common/notifications/AccountNotifications.h"
#include "common/thirdparty/WeChatOAuth.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

constexpr char kWeChatServiceName[] = "weixin";

}  // namespace

void NXSharing::exchangeWeChatCode(const std::string& code) {
  std::weak_ptr<NXSharing> weak = weak_from_this();
  wechat_oauth::requestUserInfoForCode(code, [weak](const std::optional<platform::Value>& userInfo) {
    if (auto self = weak.lock())
      self->postWeChatIdentity(userInfo ? wechat_oauth::accountId(*userInfo) : std::nullopt);
  });
}

// The share service tells the account id and the service's name only, or the name alone on failure.
void NXSharing::postWeChatIdentity(const std::optional<std::string>& thirdID) {
  platform::Value identity = platform::Value::makeDictionary({});
  if (thirdID) identity.set("ThirdID", *thirdID);
  identity.set("ThirdName", kWeChatServiceName);
  platform::NotificationCenter::defaultCenter().post(kThirdAuthenNotification, this, identity);
}
