#pragma once
// The WeChat client library, as a stand-in. The application registers its WeChat application identifier,
// sends requests to the WeChat application (a sign-in or a share), and when WeChat hands control back with a
// URL of the identifier's scheme, passes that URL here: the library reads WeChat's answer from it and hands
// it to the given responder. Nothing leaves the machine: the requests are kept for tests, and tests (or the
// demo) build the URL the WeChat application would open with handBackURL; a request handler, when set, plays
// the WeChat application as each request arrives. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace social {

// A picture share: the picture's bytes, its thumbnail's and a title.
struct WeChatMediaMessage {
  std::string title;
  platform::Data thumbData;
  platform::Data imageData;
};

struct WeChatRequest {
  enum class Kind { SignIn, Share };
  Kind kind = Kind::SignIn;
  std::string scope;  // a sign-in's scope, such as "snsapi_userinfo"
  std::string state;  // echoed in the answer
  // A share: text alone (bText) or a picture with its thumbnail, to a chat (scene 0) or the timeline (1).
  bool bText = false;
  std::string text{};
  WeChatMediaMessage message{};
  int scene = 0;
};

struct WeChatResponse {
  enum class Kind { SignIn, Share };
  Kind kind = Kind::SignIn;
  int errCode = 0;   // 0 success, -2 cancelled by the person, others failures
  std::string code;  // a sign-in's authorisation code
  std::string state;
};

class WeChatResponder {
 public:
  virtual ~WeChatResponder() = default;
  virtual void onResp(const WeChatResponse& response) = 0;
};

class WeChatApi {
 public:
  static WeChatApi& shared();

  // False for an empty identifier.
  bool registerApp(const std::string& appId);
  bool registerApp(const std::string& appId, const std::string& description);
  const std::string& appId() const { return appId_; }
  const std::string& appDescription() const { return description_; }
  bool isWXAppInstalled() const { return installed_; }
  void setWXAppInstalled(bool installed) { installed_ = installed; }
  // Where the WeChat application can be installed from.
  static std::string getWXAppInstallUrl();

  // False (nothing sent) while the WeChat application is not installed or no identifier is registered.
  bool sendReq(const WeChatRequest& request);
  // A request went to WeChat and its answer has not come back yet.
  bool isRequestPending() const { return pending_; }
  const std::vector<WeChatRequest>& requests() const { return requests_; }
  // Runs after each request sent, as the WeChat application taking it; none by default.
  void setRequestHandler(std::function<void(const WeChatRequest& request)> handler) {
    requestHandler_ = std::move(handler);
  }

  // Reads WeChat's answer from a hand-back URL and gives it to `responder`; false for a URL that is not an
  // answer to this application (another scheme, or nothing readable).
  bool handleOpenURL(const std::string& url, const std::shared_ptr<WeChatResponder>& responder);

  // The URL the WeChat application opens to hand `response` back to the application `appId`.
  static std::string handBackURL(const std::string& appId, const WeChatResponse& response);

 private:
  std::string appId_;
  std::string description_;
  bool installed_ = true;
  bool pending_ = false;
  std::vector<WeChatRequest> requests_;
  std::function<void(const WeChatRequest&)> requestHandler_;
};

}  // namespace social
