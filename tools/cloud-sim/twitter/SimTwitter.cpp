/*
 * Checks an OAuth 1.0 request-token request against the application's consumer key and secret, and
 * on success issues a fresh random token and token secret. oauthHeaderParameters turns the
 * Authorization header into the protocol parameters. requestToken checks their form, rebuilds the
 * signature base string from method, base URI, query and protocol parameters, and compares the
 * expected HMAC-SHA1 signature with the one sent. No state is kept between calls.
 */
#include "tools/cloud-sim/twitter/SimTwitter.h"

#include <algorithm>
#include <cctype>

#include "tools/cloud-sim/SimDigest.h"
#include "tools/cloud-sim/SimOperations.h"
#include "tools/cloud-sim/SimRandom.h"

namespace cloudsim {
namespace {

constexpr const char* kRefusal = "Could not authenticate you.";

// RFC 3986 encoding: every byte but letters, digits and "-._~" as %XX in upper case.
std::string encoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Strips spaces and tabs at both ends only; an all-blank string gives an empty one.
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string signatureBaseString(const SimOAuthRequest& request) {
  std::vector<std::pair<std::string, std::string>> parameters;
  for (const auto& [name, value] : request.query) parameters.emplace_back(encoded(name), encoded(value));
  for (const auto& [name, value] : request.protocol)
    if (name != "oauth_signature" && name != "realm") parameters.emplace_back(encoded(name), encoded(value));
  // Sorts by encoded name, then by encoded value, so the order of parameters in the request does
  // not matter.
  std::sort(parameters.begin(), parameters.end());
  std::string normalized;
  for (const auto& [name, value] : parameters) {
    if (!normalized.empty()) normalized += '&';
    normalized += name + '=' + value;
  }
  // The parameter string is encoded a second time: "a=b c" becomes "a=b%20c", then "a%3Db%2520c".
  return request.method + '&' + encoded(request.baseUri) + '&' + encoded(normalized);
}

}  // namespace

SimForm oauthHeaderParameters(const std::string& header) {
  SimForm parameters;
  std::string text = trimmed(header);
  // The scheme is matched case-insensitively, so "OAuth " and "oauth " both pass. Anything else
  // gives an empty map.
  if (text.size() < 6 || !std::equal(text.begin(), text.begin() + 6, "oauth ", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }))
    return parameters;
  std::size_t at = 6;
  while (at < text.size()) {
    std::size_t comma = text.find(',', at);
    std::string item = trimmed(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    at = comma == std::string::npos ? text.size() : comma + 1;
    std::size_t equals = item.find('=');
    // Items without "=" are skipped, and surrounding double quotes are stripped. A later name
    // overwrites an earlier one.
    if (equals == std::string::npos) continue;
    std::string value = item.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    parameters[trimmed(item.substr(0, equals))] = value;
  }
  return parameters;
}

SimTwitter::SimTwitter(std::string consumerKey, std::string consumerSecret)
    : consumerKey_(std::move(consumerKey)), consumerSecret_(std::move(consumerSecret)) {}

SimOAuthAnswer SimTwitter::requestToken(const SimOAuthRequest& request) const {
  const SimForm& protocol = request.protocol;
  std::string version = formField(protocol, "oauth_version");
  // The request must name this consumer and HMAC-SHA1, give version 1.0 or none, carry a non-empty
  // nonce and timestamp, and carry no token.
  bool wellFormed = formField(protocol, "oauth_consumer_key") == consumerKey_ &&
                    formField(protocol, "oauth_signature_method") == "HMAC-SHA1" &&
                    (version.empty() || version == "1.0") && !formField(protocol, "oauth_nonce").empty() &&
                    !formField(protocol, "oauth_timestamp").empty() &&
                    formField(protocol, "oauth_token").empty();
  // The key is the encoded consumer secret plus "&" with an empty token secret, since no token
  // exists yet. A failed form check and a wrong signature give the same 401 text.
  if (!wellFormed || formField(protocol, "oauth_signature") !=
                         hmacSha1Base64(encoded(consumerSecret_) + '&', signatureBaseString(request)))
    return {401, kRefusal};
  return {200, "oauth_token=" + randomHex(16) + "&oauth_token_secret=" + randomHex(20) +
                   "&oauth_callback_confirmed=true"};
}

}  // namespace cloudsim
