/*
 * Checks whether a request's address can be used as a URL and reads its scheme. hasValidURL needs
 * every character to be one RFC 3986 allows, plus a non-empty scheme before the first colon that
 * starts with a letter and holds only letters, digits, '+', '-' or '.'. scheme() reuses that check
 * and lower-cases the part before the colon.
 */
#include "platform/ui/web/URLRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ui {
namespace {

// The characters RFC 3986 allows in a URL, percent escapes included.
bool isURLCharacter(unsigned char c) {
  static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  // A space, or any character outside alphanumerics and this set, fails the test, so an address
  // like "a b" is rejected outright.
  return std::isalnum(c) || kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool URLRequest::hasValidURL() const {
  if (url.empty() || !std::all_of(url.begin(), url.end(), [](char c) { return isURLCharacter(c); }))
    return false;
  // For "Mailto:x" the colon is at 6 and the scheme is "Mailto"; "1http:x" fails because its first
  // character is not a letter, and ":x" fails with the colon at 0.
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return false;
  return std::all_of(url.begin(), url.begin() + colon, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

std::string URLRequest::scheme() const {
  if (!hasValidURL()) return {};
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

}  // namespace ui
