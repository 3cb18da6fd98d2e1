// The Twitter sign-in, as far as it goes: a request token asked for with the application's consumer key
// and secret. The token's answer is kept in the keychain (it holds the token's secret) and the address
// where the person would authorise it is made; nothing follows, so the attempt stays pending.

#include "User/thirdparty/NXThirdUserLogin.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/TextCoding.h"
#include "platform/foundation/Utf8.h"
#include "platform/oauth/OAuthSignature.h"

namespace {

constexpr char kResponseBodyKey[] = "responseBody";

}  // namespace

void NXThirdUserLogin::twitterLoginWithInfo(SuccessBlock success, FailureBlock failed) {
  storeHandlers(std::move(success), std::move(failed));
  const platform::Configuration& configuration = platform::Configuration::shared();
  oauth::Signing signing{
      {configuration.string("twitter.consumerKey"), configuration.string("twitter.consumerSecret")},
      std::nullopt,
      _generateNonce(),
      _generateTimestamp()};
  std::optional<net::HttpRequest> request = oauth::signedRequest(
      net::HttpRequest::get(configuration.string("twitter.apiHost") + "/oauth/request_token"), signing);
  if (!request) {
    failure(kFailed);
    return;
  }
  std::weak_ptr<NXThirdUserLogin> weak = weak_from_this();
  oauth::fetch(
      std::move(*request),
      [weak](const oauth::Ticket& ticket, const std::string& data) {
        if (auto self = weak.lock()) self->requestTokenTicket(ticket, data);
      },
      [weak](const oauth::Ticket& ticket, const net::HttpError& error) {
        if (auto self = weak.lock()) self->requestTokenTicket(ticket, error);
      });
}

void NXThirdUserLogin::requestTokenTicket(const oauth::Ticket&, const net::HttpError&) {
  failure(kFailed);
}

void NXThirdUserLogin::requestTokenTicket(const oauth::Ticket&, const std::string& data) {
  platform::Keychain& keychain = platform::Keychain::shared();
  if (!platform::isWellFormedUtf8(data)) {
    keychain.remove(kKeychainService, kResponseBodyKey);
    return;
  }
  oauth::Token token = oauth::Token::fromResponseBody(data);
  const platform::Configuration& configuration = platform::Configuration::shared();
  twitterAuthorizeAddress = configuration.string("twitter.apiHost") +
                            "/oauth/authorize?oauth_token=" + platform::percentEncode(token.key) +
                            "&oauth_callback=" + configuration.string("twitter.callbackUrl");
  keychain.set(kKeychainService, kResponseBodyKey, data);
}

std::string NXThirdUserLogin::_generateNonce() const {
  return platform::uuidString();
}

std::string NXThirdUserLogin::_generateTimestamp() const {
  return std::to_string(static_cast<long>(platform::Date::now().secondsSince1970));
}
