#pragma once
// What a sign-in with another service's account is made of, as plain values: the identity the service
// tells ("ThirdID", "ThirdName", "NickName", "iamgeString"), the cloud account made for it (its name and a
// password derived from the identity alone, so the same person always gets the same password), and the
// result handed to the sign-in screen.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace third_party {

inline constexpr char kWeChatService[] = "weixin";
inline constexpr char kXiaomiService[] = "mi";

// WeChat's user-information answer as an identity; nullopt without "openid" or "unionid", or when the id
// they make is shorter than 5 characters.
std::optional<platform::Value> weChatIdentity(const platform::Value& userInfo);
// The identity WeChat's failed exchange stands for: the service alone.
platform::Value failedWeChatIdentity();
// A Xiaomi profile as an identity; nullopt without a user id or with an empty name.
std::optional<platform::Value> xiaomiIdentity(const std::optional<std::string>& userId,
                                              const std::string& name, const std::string& iconUrl);

// "<id>@<service>".
std::string accountName(const std::string& id, const std::string& service);
// 32 lower-case hex digits: the MD5 digest of a text made from the identity.
std::string derivedPassword(const std::string& id, const std::string& service);

// {"ID", "UserName", "UserPassword", "NickName", "currentImage"}, built in this order up to the first value
// that is missing.
platform::Value signInResult(const platform::Value& cloudUserID, const std::optional<std::string>& userName,
                             const std::optional<std::string>& password,
                             const std::optional<std::string>& nickName,
                             const std::optional<std::string>& image);

}  // namespace third_party
