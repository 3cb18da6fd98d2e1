/*
 * Checks a host URL handed out by the cloud against the configured allow-list: the scheme must be
 * https and the rest a bare host with an optional numeric port, compared in lower case.
 */
#include "Cloud4Function/transport/CloudHostPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/foundation/Configuration.h"

namespace {

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

bool isPort(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isHostName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.';
  });
}

}  // namespace

bool isAllowedCloudHost(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || lowered(url.substr(0, kScheme.size())) != kScheme) return false;
  std::string_view authority = url.substr(kScheme.size());
  std::string_view host = authority;
  if (std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    // Anything after the colon that is not one to five digits, such as a trailing path, refuses
    // the URL.
    if (!isPort(authority.substr(colon + 1))) return false;
  }
  // Without a colon, a path, query or user part puts '/', '?' or '@' into the host and refuses it.
  if (!isHostName(host)) return false;
  std::string wanted = lowered(host);
  const platform::Value allowed = platform::Configuration::shared().value("cloud.allowedHosts");
  return std::any_of(allowed.array().begin(), allowed.array().end(),
                     [&](const platform::Value& entry) { return lowered(entry.stringValue()) == wanted; });
}
