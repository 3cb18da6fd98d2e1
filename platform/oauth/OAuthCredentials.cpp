/*
 * Parses a form-encoded token reply into a Token, splitting on '&' and '=' and percent-decoding
 * each value.
 */
#include "platform/oauth/OAuthCredentials.h"

#include <optional>

#include "platform/foundation/TextCoding.h"

namespace oauth {

Token Token::fromResponseBody(std::string_view body) {
  Token token;
  while (!body.empty()) {
    std::size_t end = body.find('&');
    std::string_view pair = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    std::size_t equals = pair.find('=');
    // Pairs without '=' and values that fail to decode are skipped. When a name repeats, its last
    // value wins.
    if (equals == std::string_view::npos) continue;
    std::optional<std::string> value = platform::percentDecode(pair.substr(equals + 1), true);
    if (!value) continue;
    std::string_view name = pair.substr(0, equals);
    if (name == "oauth_token") token.key = std::move(*value);
    if (name == "oauth_token_secret") token.secret = std::move(*value);
  }
  return token;
}

}  // namespace oauth
