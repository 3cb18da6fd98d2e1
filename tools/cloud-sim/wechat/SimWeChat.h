#pragma once
// WeChat's OAuth API as the simulated cloud serves it beside the maker's API (the same server, reached by a
// second host name): the application's registration (its id and secret), the authorisation codes that the
// WeChat application hands out when a user agrees, their exchange for an access token
// ("/sns/oauth2/access_token") and the user's information ("/sns/userinfo"). Answers are WeChat's JSON
// objects, with "errcode" and "errmsg" for a refusal. Codes are used once. Kept in memory; any thread.

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/cloud-sim/SimForm.h"

namespace cloudsim {

struct SimWeChatUser {
  std::string openid;
  std::optional<std::string> unionid;
  std::optional<std::string> nickname;
  std::optional<std::string> headimgurl;
};

class SimWeChat {
 public:
  SimWeChat(std::string appId, std::string appSecret);

  // The code the WeChat application hands back after `user` agreed to sign in to application `appId`.
  std::string grantCode(const std::string& appId, const SimWeChatUser& user);

  nlohmann::json accessToken(const SimForm& query);
  nlohmann::json userInfo(const SimForm& query);

 private:
  struct Grant {
    std::string appId;
    SimWeChatUser user;
  };
  std::string appId_;
  std::string appSecret_;
  std::mutex mutex_;
  std::map<std::string, Grant> codes_;
  std::map<std::string, SimWeChatUser> tokens_;
};

}  // namespace cloudsim
