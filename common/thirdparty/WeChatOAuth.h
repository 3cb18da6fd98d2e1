#pragma once
// The two requests of WeChat's OAuth API that a WeChat sign-in makes itself: the authorisation code
// exchanged for an access token and the user's open id, then the user's information. Both are HTTPS GETs on
// the configured host ("wechat.oauthHost") with the application's id and secret from the configuration;
// every value is percent-escaped into the query. The answer comes on the main queue: WeChat's JSON object,
// or nullopt when nothing, nothing readable or no JSON came back. Both the account sign-in and the share
// service's answer handler make the same account id of the user's information.

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace wechat_oauth {

using Answer = std::function<void(const std::optional<platform::Value>& answer)>;

void requestAccessToken(const std::string& code, Answer answer);
void requestUserInfo(const std::string& accessToken, const std::string& openid, Answer answer);
// Both in turn: the user's information for an authorisation code; nullopt when either step fails.
void requestUserInfoForCode(const std::string& code, Answer answer);

// "<openid>$*$<unionid>" of a user-information answer; nullopt without either id or when shorter than 5
// characters.
std::optional<std::string> accountId(const platform::Value& userInfo);

}  // namespace wechat_oauth
