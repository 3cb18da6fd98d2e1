#pragma once
// The Tencent Weibo client library's engine, as a stand-in: made with the application's key, secret and
// registered redirect address, which it keeps; nothing else is asked of it.

#include <string>

namespace social {

class TencentWeiboEngine {
 public:
  TencentWeiboEngine(std::string appKey, std::string appSecret, std::string redirectUri)
      : appKey_(std::move(appKey)), appSecret_(std::move(appSecret)), redirectUri_(std::move(redirectUri)) {}

  const std::string& appKey() const { return appKey_; }
  const std::string& appSecret() const { return appSecret_; }
  const std::string& redirectUri() const { return redirectUri_; }

 private:
  std::string appKey_;
  std::string appSecret_;
  std::string redirectUri_;
};

}  // namespace social
