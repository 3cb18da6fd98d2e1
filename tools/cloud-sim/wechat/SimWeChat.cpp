/*
 * Plays WeChat's OAuth server from memory. grantCode records a one-time code for a user and an
 * application; accessToken exchanges such a code for an access token bound to that user; userInfo
 * answers for a token and the openid it belongs to. Both maps are guarded by one mutex.
 */
#include "tools/cloud-sim/wechat/SimWeChat.h"

#include "tools/cloud-sim/SimOperations.h"
#include "tools/cloud-sim/SimRandom.h"

namespace cloudsim {
namespace {

nlohmann::json refusal(int code, const char* message) {
  return {{"errcode", code}, {"errmsg", message}};
}

void putOptional(nlohmann::json& answer, const char* key, const std::optional<std::string>& value) {
  if (value) answer[key] = *value;
}

}  // namespace

SimWeChat::SimWeChat(std::string appId, std::string appSecret)
    : appId_(std::move(appId)), appSecret_(std::move(appSecret)) {}

std::string SimWeChat::grantCode(const std::string& appId, const SimWeChatUser& user) {
  // The code is drawn before the lock is taken; only the map write is locked.
  std::string code = randomHex(16);
  std::lock_guard lock(mutex_);
  codes_[code] = Grant{appId, user};
  return code;
}

nlohmann::json SimWeChat::accessToken(const SimForm& query) {
  // Checks run in this order, so only the first failing one is reported.
  if (formField(query, "appid") != appId_) return refusal(40013, "invalid appid");
  if (formField(query, "secret") != appSecret_) return refusal(40125, "invalid appsecret");
  if (formField(query, "grant_type") != "authorization_code") return refusal(40002, "invalid grant_type");
  std::lock_guard lock(mutex_);
  auto found = codes_.find(formField(query, "code"));
  // A code granted for another application is refused like an unknown one. A used code is erased,
  // so a second exchange of it fails.
  if (found == codes_.end() || found->second.appId != appId_) return refusal(40029, "invalid code");
  SimWeChatUser user = std::move(found->second.user);
  codes_.erase(found);
  std::string token = randomHex(16);
  tokens_[token] = user;
  nlohmann::json answer = {{"access_token", token},
                           {"expires_in", 7200},
                           {"refresh_token", randomHex(16)},
                           {"openid", user.openid},
                           {"scope", "snsapi_userinfo"}};
  putOptional(answer, "unionid", user.unionid);
  return answer;
}

nlohmann::json SimWeChat::userInfo(const SimForm& query) {
  std::lock_guard lock(mutex_);
  auto found = tokens_.find(formField(query, "access_token"));
  // Both the token and the openid it was issued for must match.
  if (found == tokens_.end() || found->second.openid != formField(query, "openid"))
    return refusal(40001, "invalid credential");
  const SimWeChatUser& user = found->second;
  nlohmann::json answer = {{"openid", user.openid}, {"sex", 0},
                           {"province", ""},        {"city", ""},
                           {"country", "CN"},       {"privilege", nlohmann::json::array()}};
  putOptional(answer, "nickname", user.nickname);
  putOptional(answer, "headimgurl", user.headimgurl);
  putOptional(answer, "unionid", user.unionid);
  return answer;
}

}  // namespace cloudsim
