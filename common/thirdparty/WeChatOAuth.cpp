/*
 * Builds WeChat OAuth GET requests and turns their bodies into JSON for a callback. query() turns
 * a field list into a query string, and get() puts the configured host and the path in front of
 * it. get() then sends the request through the shared HTTP client and answers with the parsed body
 * or nullopt. requestUserInfoForCode starts the user-information request only from inside the
 * token request's answer, so the two run strictly in turn. accountId does no networking; it only
 * joins the two ids of a user-information object.
 */
#include "common/thirdparty/WeChatOAuth.h"

#include <utility>
#include <vector>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextCoding.h"
#include "platform/net/HttpClient.h"

namespace wechat_oauth {
namespace {

constexpr std::size_t kShortestAccountId = 5;

std::string query(const std::vector<std::pair<const char*, std::string>>& fields) {
  std::string text;
  for (const auto& [key, value] : fields) {
    // The first pair opens with "?" and each later pair with "&". Only values are percent-encoded;
    // keys go in as written, so they must already be query-safe.
    text += text.empty() ? "?" : "&";
    text += key;
    text += "=" + platform::percentEncode(value);
  }
  return text;
}

void get(const std::string& path, const std::string& fields, Answer answer) {
  // The host is read from the configuration on every request, so a changed setting applies to the
  // next request.
  std::string host = platform::Configuration::shared().string("wechat.oauthHost");
  net::HttpClient::shared().send(net::HttpRequest::get(host + path + fields),
                                 [answer = std::move(answer)](const net::HttpResult& result) {
                                   std::optional<platform::Value> json;
                                   // A failed request or an empty body leaves json empty, so the
                                   // caller gets nullopt without any parse attempt.
                                   if (result.ok() && !result.response->body.empty())
                                     json = platform::parseJson(result.response->body);
                                   answer(json);
                                 });
}

}  // namespace

void requestAccessToken(const std::string& code, Answer answer) {
  const platform::Configuration& configuration = platform::Configuration::shared();
  get("/sns/oauth2/access_token",
      query({{"appid", configuration.string("wechat.appId")},
             {"secret", configuration.string("wechat.appSecret")},
             {"code", code},
             {"grant_type", "authorization_code"}}),
      std::move(answer));
}

void requestUserInfo(const std::string& accessToken, const std::string& openid, Answer answer) {
  get("/sns/userinfo", query({{"access_token", accessToken}, {"openid", openid}}), std::move(answer));
}

void requestUserInfoForCode(const std::string& code, Answer answer) {
  requestAccessToken(code, [answer = std::move(answer)](const std::optional<platform::Value>& token) {
    if (!token) {
      answer(std::nullopt);
      return;
    }
    // Both ids are taken as text from the token answer, and the user-information answer goes
    // straight to the original caller.
    requestUserInfo((*token)["access_token"].description(), (*token)["openid"].description(), answer);
  });
}

std::optional<std::string> accountId(const platform::Value& userInfo) {
  const platform::Value& openid = userInfo["openid"];
  const platform::Value& unionid = userInfo["unionid"];
  if (openid.isNull() || unionid.isNull()) return std::nullopt;
  std::string id = openid.description() + "$*$" + unionid.description();
  // The separator alone is three characters, so this only rejects ids whose two parts come to
  // under two characters together; for example "a" and "" give "a$*$", which is 4.
  if (id.size() < kShortestAccountId) return std::nullopt;
  return id;
}

}  // namespace wechat_oauth
