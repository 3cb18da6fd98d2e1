/*
 * Builds the identity dictionaries and the sign-in result from plain values, all through
 * orderedUntilMissing, so a missing or null value cuts off every key after it, not only its own.
 * The account name and the password both come from the same id and service, so they can be made
 * again for the same identity at any later sign-in.
 */
#include "User/thirdparty/ThirdPartyIdentity.h"

#include <utility>
#include <vector>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "common/thirdparty/WeChatOAuth.h"

namespace third_party {
namespace {

// A dictionary of the pairs in order, ending at the first missing value.
platform::Value orderedUntilMissing(
    std::vector<std::pair<const char*, std::optional<platform::Value>>> pairs) {
  platform::Value dictionary = platform::Value::makeDictionary();
  for (auto& [key, value] : pairs) {
    // A null Value counts as missing. With a WeChat nickname of null, the identity keeps only
    // ThirdID and ThirdName, even when headimgurl is present.
    if (!value || value->isNull()) break;
    dictionary.set(key, std::move(*value));
  }
  return dictionary;
}

std::optional<platform::Value> present(const platform::Value& value) {
  if (value.isNull()) return std::nullopt;
  // Values that are not strings become their description text, so a numeric field still arrives as
  // a string.
  return value.isString() ? value : platform::Value(value.description());
}

}  // namespace

std::optional<platform::Value> weChatIdentity(const platform::Value& userInfo) {
  std::optional<std::string> id = wechat_oauth::accountId(userInfo);
  if (!id) return std::nullopt;
  return orderedUntilMissing({{"ThirdID", platform::Value(*id)},
                              {"ThirdName", platform::Value(kWeChatService)},
                              {"NickName", present(userInfo["nickname"])},
                              {"iamgeString", present(userInfo["headimgurl"])}});
}

platform::Value failedWeChatIdentity() {
  return platform::Value::makeDictionary({{"ThirdName", kWeChatService}});
}

std::optional<platform::Value> xiaomiIdentity(const std::optional<std::string>& userId,
                                              const std::string& name, const std::string& iconUrl) {
  // An empty icon URL is still kept; only the id and the name decide.
  if (!userId || name.empty()) return std::nullopt;
  return platform::Value::makeDictionary(
      {{"ThirdID", *userId}, {"ThirdName", kXiaomiService}, {"NickName", name}, {"iamgeString", iconUrl}});
}

std::string accountName(const std::string& id, const std::string& service) {
  // For id "abc" and the WeChat service this gives "abc@weixin", the form that
  // isValidateThirdUserFormatter accepts.
  return id + "@" + service;
}

std::string derivedPassword(const std::string& id, const std::string& service) {
  // For the same example this is the digest of "weixin:abc", with the service first.
  return Cloud4CommonToolClass::md5Digest(service + ":" + id);
}

platform::Value signInResult(const platform::Value& cloudUserID, const std::optional<std::string>& userName,
                             const std::optional<std::string>& password,
                             const std::optional<std::string>& nickName,
                             const std::optional<std::string>& image) {
  auto text = [](const std::optional<std::string>& value) -> std::optional<platform::Value> {
    if (!value) return std::nullopt;
    return platform::Value(*value);
  };
  // A null cloudUserID stops the loop at once and gives an empty dictionary.
  return orderedUntilMissing({{"ID", cloudUserID},
                              {"UserName", text(userName)},
                              {"UserPassword", text(password)},
                              {"NickName", text(nickName)},
                              {"currentImage", text(image)}});
}

}  // namespace third_party
