// A WeChat sign-in answered to the share service: the code is exchanged for an access token and the user's
// open id, then for the user's information, over HTTPS on the configured WeChat host; the account id made
// of the open and union ids is announced as "ThirdAuthen". The requests run on the network queue and answer
// on the main queue.

#include <functional>
#include <utility>
#include <vector>

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCoding.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr char kWeChatServiceName[] = "weixin";
constexpr char kAccountIdJoint[] = "$*$";
constexpr std::size_t kShortestAccountId = 5;

using JsonAnswer = std::function<void(const std::optional<platform::Value>& answer)>;

void getJson(const std::string& path, const std::vector<std::pair<const char*, std::string>>& query,
             JsonAnswer answer) {
  std::string address = platform::Configuration::shared().string("wechat.oauthHost") + path;
  char separator = '?';
  for (const auto& [key, value] : query) {
    address += separator + std::string(key) + "=" + platform::percentEncode(value);
    separator = '&';
  }
  net::HttpClient::shared().send(net::HttpRequest::get(address),
                                 [answer = std::move(answer)](const net::HttpResult& result) {
                                   std::optional<platform::Value> json;
                                   if (result.ok() && !result.response->body.empty())
                                     json = platform::parseJson(result.response->body);
                                   answer(json);
                                 });
}

// The open id, "$*$" and the union id; nullopt without either or when shorter than 5 characters.
std::optional<std::string> accountIdOf(const platform::Value& userInfo) {
  const platform::Value& openid = userInfo["openid"];
  const platform::Value& unionid = userInfo["unionid"];
  if (!openid.isString() || !unionid.isString()) return std::nullopt;
  std::string id = openid.stringValue() + kAccountIdJoint + unionid.stringValue();
  if (id.size() < kShortestAccountId) return std::nullopt;
  return id;
}

}  // namespace

void NXSharing::exchangeWeChatCode(const std::string& code) {
  const platform::Configuration& configuration = platform::Configuration::shared();
  std::weak_ptr<NXSharing> weak = weak_from_this();
  getJson("/sns/oauth2/access_token",
          {{"appid", configuration.string("wechat.appId")},
           {"secret", configuration.string("wechat.appSecret")},
           {"code", code},
           {"grant_type", "authorization_code"}},
          [weak](const std::optional<platform::Value>& token) {
            auto self = weak.lock();
            if (!self) return;
            if (!token || !token->isDictionary()) {
              self->postWeChatIdentity(std::nullopt);
              return;
            }
            getJson("/sns/userinfo",
                    {{"access_token", (*token)["access_token"].stringValue()},
                     {"openid", (*token)["openid"].stringValue()}},
                    [weak](const std::optional<platform::Value>& userInfo) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->postWeChatIdentity(userInfo ? accountIdOf(*userInfo) : std::nullopt);
                    });
          });
}

void NXSharing::postWeChatIdentity(const std::optional<std::string>& thirdID) {
  platform::Value identity = platform::Value::makeDictionary({});
  if (thirdID) identity.set("ThirdID", *thirdID);
  identity.set("ThirdName", kWeChatServiceName);
  platform::NotificationCenter::defaultCenter().post(kThirdAuthen, this, identity);
}
