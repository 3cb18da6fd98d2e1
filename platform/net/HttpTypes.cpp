/*
 * Builds GET and POST requests and looks up response headers by name, matching names without
 * regard to ASCII case.
 */
#include "platform/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Each char is cast to unsigned char first, since std::tolower on a negative char value
           // is undefined. The lengths must match before any character is compared.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

HttpRequest HttpRequest::get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::post(std::string url, std::string body, std::string contentType) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.emplace_back("Content-Type", std::move(contentType));
  return request;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Returns at the first match, so when two headers share a name, the earlier one wins.
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace net
