#include "common/links/CloudLinks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "common/encodings/URLEncoding.h"
#include "platform/foundation/Configuration.h"

namespace {

constexpr char kServiceHostsKey[] = "content.serviceHosts";

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The host of a web link: the authority after "://" without user information and port.
std::string hostOf(const std::string& link) {
  std::string_view rest(link);
  rest.remove_prefix(rest.find("://") + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) return lowered(authority.substr(1, authority.find(']') - 1));
  return lowered(authority.substr(0, authority.find(':')));
}

bool isServiceHost(const std::string& host) {
  const platform::Value hosts = platform::Configuration::shared().value(kServiceHostsKey);
  return !host.empty() &&
         std::any_of(hosts.array().begin(), hosts.array().end(),
                     [&](const platform::Value& entry) { return lowered(entry.stringValue()) == host; });
}

}  // namespace

bool isWebLink(const std::string& link) {
  std::string start = lowered(std::string_view(link).substr(0, 8));
  return start.starts_with("http://") || start.starts_with("https://");
}

std::optional<std::string> cloudLinkAddress(const std::string& link,
                                            std::optional<std::int64_t> personNumber) {
  if (!isWebLink(link)) return std::nullopt;
  if (!personNumber || !isServiceHost(hostOf(link))) return link;
  const std::size_t fragmentStart = std::min(link.find('#'), link.size());
  std::string address = link.substr(0, fragmentStart);
  if (address.find('?') == std::string::npos) {
    address += '?';
  } else if (!address.ends_with('?') && !address.ends_with('&')) {
    address += '&';
  }
  return address + "u=" + URLEncodedString(std::to_string(*personNumber)) + link.substr(fragmentStart);
}
