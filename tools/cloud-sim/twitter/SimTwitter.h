#pragma once
// Twitter's OAuth 1.0 request-token endpoint as the simulated cloud serves it beside the maker's API (the
// same server, reached by a second host name): the application's registration (its consumer key and
// secret) and the check a real OAuth server makes of a signed request (RFC 5849): the HMAC-SHA1 signature
// in the Authorization header must be that of the request's signature base string (method, address
// without its query, every query and protocol parameter encoded and sorted) under the key
// "<consumer secret>&" (no token yet). A request that does not check is refused with 401; one that does gets
// a new request token. Any thread.

#include <string>
#include <utility>
#include <vector>

#include "tools/cloud-sim/SimForm.h"

namespace cloudsim {

struct SimOAuthRequest {
  std::string method;
  // "https://<host as the Host header names it, without the default port><path>".
  std::string baseUri;
  // The query's pairs, decoded, duplicates kept.
  std::vector<std::pair<std::string, std::string>> query;
  // The Authorization header's parameters (see oauthHeaderParameters).
  SimForm protocol;
};

struct SimOAuthAnswer {
  int status = 200;
  std::string body;
};

// The parameters of an "OAuth" Authorization header as the server library hands its value on, already
// percent-decoded; empty for any other header.
SimForm oauthHeaderParameters(const std::string& header);

class SimTwitter {
 public:
  SimTwitter(std::string consumerKey, std::string consumerSecret);

  // "oauth_token=...&oauth_token_secret=...&oauth_callback_confirmed=true", or a 401.
  SimOAuthAnswer requestToken(const SimOAuthRequest& request) const;

 private:
  std::string consumerKey_;
  std::string consumerSecret_;
};

}  // namespace cloudsim
