/*
 * Builds an OAuth 1.0 HMAC-SHA1 Authorization header for a request. signedRequest splits the URL
 * with libcurl into a normalized base URI and its raw query, then decodes the query pairs and
 * appends the protocol parameters. The base string joins the upper-cased method, the encoded base
 * URI and the encoded, sorted parameter list. The signature keys HMAC-SHA1 with both secrets. The
 * header lists the protocol parameters plus the signature, sorted by name, each value encoded and
 * quoted.
 */
#include "platform/oauth/OAuthSignature.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/TextCoding.h"

namespace oauth {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

struct SplitUrl {
  // "scheme://host[:port]/path": lower-case scheme and host, the port only when it is not the scheme's own.
  std::string baseUri;
  // The text after '?' exactly as curl holds it, still percent-encoded; empty when there is none.
  std::string query;
};

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<SplitUrl> splitUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  // Copies curl's string and frees it with curl_free; a part curl does not have comes back as
  // nullopt.
  auto part = [&handle](CURLUPart which) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl_url_get(handle.get(), which, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string copy = text;
    curl_free(text);
    return copy;
  };
  std::optional<std::string> scheme = part(CURLUPART_SCHEME), host = part(CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  *scheme = lowered(*scheme);
  if (*scheme != "http" && *scheme != "https") return std::nullopt;
  SplitUrl split{*scheme + "://" + lowered(*host), part(CURLUPART_QUERY).value_or("")};
  if (std::optional<std::string> port = part(CURLUPART_PORT);
      port && *port != (*scheme == "https" ? "443" : "80"))
    split.baseUri += ":" + *port;
  split.baseUri += part(CURLUPART_PATH).value_or("/");
  return split;
}

// The query's pairs, decoded as a form is.
std::optional<Parameters> queryParameters(std::string_view query) {
  Parameters parameters;
  while (!query.empty()) {
    std::size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    // Empty segments, as in "a=1&&b=2", are skipped. A name without '=' gets an empty value. One
    // bad escape fails the whole query, and with it signedRequest.
    if (pair.empty()) continue;
    std::size_t equals = pair.find('=');
    std::optional<std::string> name = platform::percentDecode(pair.substr(0, equals), true);
    std::optional<std::string> value = equals == std::string_view::npos
                                           ? std::optional<std::string>("")
                                           : platform::percentDecode(pair.substr(equals + 1), true);
    if (!name || !value) return std::nullopt;
    parameters.emplace_back(std::move(*name), std::move(*value));
  }
  return parameters;
}

Parameters protocolParameters(const Signing& signing) {
  Parameters parameters{{"oauth_consumer_key", signing.consumer.key},
                        {"oauth_nonce", signing.nonce},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", signing.timestamp}};
  // oauth_token appears only when a token is present. Order here does not matter, because both the
  // base string and the header sort.
  if (signing.token) parameters.emplace_back("oauth_token", signing.token->key);
  parameters.emplace_back("oauth_version", "1.0");
  return parameters;
}

// Every parameter encoded, sorted by name and then value, as "name=value" pairs joined by "&".
std::string normalized(const Parameters& parameters) {
  Parameters encoded;
  for (const auto& [name, value] : parameters)
    encoded.emplace_back(platform::percentEncode(name), platform::percentEncode(value));
  // Sorting pairs of encoded strings orders them byte-wise by name, then by value. Duplicate names
  // are kept.
  std::sort(encoded.begin(), encoded.end());
  std::string text;
  for (const auto& [name, value] : encoded) text += (text.empty() ? "" : "&") + name + "=" + value;
  return text;
}

// Both secrets are encoded and joined by '&'. Without a token the key ends in '&', for instance
// "cs&".
std::string signature(const std::string& baseString, const Signing& signing) {
  std::string key = platform::percentEncode(signing.consumer.secret) + "&" +
                    platform::percentEncode(signing.token ? signing.token->secret : "");
  return platform::base64Encode(platform::hmacSha1(key, baseString));
}

}  // namespace

std::optional<net::HttpRequest> signedRequest(net::HttpRequest request, const Signing& signing) {
  std::optional<SplitUrl> url = splitUrl(request.url);
  if (!url) return std::nullopt;
  std::optional<Parameters> signedParameters = queryParameters(url->query);
  if (!signedParameters) return std::nullopt;
  Parameters protocol = protocolParameters(signing);
  // The query's pairs and the protocol parameters are signed together.
  signedParameters->insert(signedParameters->end(), protocol.begin(), protocol.end());
  // The method is upper-cased for the base string only; the request keeps its own spelling.
  std::string method = request.method;
  std::transform(method.begin(), method.end(), method.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string baseString = method + "&" + platform::percentEncode(url->baseUri) + "&" +
                           platform::percentEncode(normalized(*signedParameters));
  // The signature is added after the base string is built, so it is never part of what it signs.
  protocol.emplace_back("oauth_signature", signature(baseString, signing));
  std::sort(protocol.begin(), protocol.end());
  std::string header;
  for (const auto& [name, value] : protocol)
    header += (header.empty() ? "OAuth " : ", ") + name + "=\"" + platform::percentEncode(value) + "\"";
  request.headers.emplace_back("Authorization", std::move(header));
  return request;
}

}  // namespace oauth
