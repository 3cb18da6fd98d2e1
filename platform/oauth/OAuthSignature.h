#pragma once
// OAuth 1.0 signing with HMAC-SHA1 (RFC 5849): a request gets an Authorization header carrying the
// protocol parameters (consumer key, token, nonce, timestamp, method and version) and the signature, the
// HMAC-SHA1 of the request's signature base string keyed with the consumer's and the token's secrets.

#include <optional>
#include <string>

#include "platform/net/HttpTypes.h"
#include "platform/oauth/OAuthCredentials.h"

namespace oauth {

struct Signing {
  Consumer consumer;
  // None for a request that asks for a first token.
  std::optional<Token> token;
  // Unique per request, so that a signed request cannot be replayed.
  std::string nonce;
  // Whole seconds since 1970, as decimal text.
  std::string timestamp;
};

// `request` with its Authorization header; nullopt when its address is not an http(s) URL or its query
// has a broken escape.
std::optional<net::HttpRequest> signedRequest(net::HttpRequest request, const Signing& signing);

}  // namespace oauth
