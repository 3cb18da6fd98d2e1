#pragma once
// A request for a web page: its address, as given and never changed, and how long a load may take. An
// address with characters no URL may hold (spaces, Chinese characters) or without a scheme is no URL at
// all, and a web view loads nothing for it.

#include <string>

namespace ui {

struct URLRequest {
  std::string url;
  double timeoutInterval = 60;

  static URLRequest requestWithURL(std::string url) { return URLRequest{std::move(url)}; }
  bool hasValidURL() const;
  // Lower case ("http", "tel"); empty without a valid URL.
  std::string scheme() const;
};

}  // namespace ui
