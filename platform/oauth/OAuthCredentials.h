#pragma once
// Who signs an OAuth 1.0 request: the application (its consumer key and secret) and, once it has one, the
// token the service handed out (its key and secret).

#include <string>
#include <string_view>

namespace oauth {

struct Consumer {
  std::string key;
  std::string secret;
};

struct Token {
  std::string key;
  std::string secret;

  // A service's token answer, a form such as "oauth_token=...&oauth_token_secret=...", its values decoded;
  // what it does not carry stays empty.
  static Token fromResponseBody(std::string_view body);
};

}  // namespace oauth
