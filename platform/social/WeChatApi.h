#pragma once
// The WeChat client library, as a stand-in. The application registers its WeChat application identifier,
// sends requests to the WeChat application (a sign-in or a share), and when WeChat hands control back with a
// URL of the identifier's scheme, passes that URL here: the library reads WeChat's answer from it and hands
// it to the given responder. Nothing leaves the machine: the requests are kept for tests. A share the WeChat
// application takes itself: the phone switches to it, it says on standard output what it would send
// (platform/foundation/Outbox.h), and after the person's moment there it hands back its answer (sent,
// unless a test scripts a cancel or a failure, which send nothing). A sign-in needs WeChat's server: tests
// build the URL with handBackURL, and a request handler, when set, plays the WeChat application as each
// request arrives (the demo's agrees to sign-ins). Main thread only.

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
  // The error code WeChat hands back to each share from now on: 0 (sent) until a test says otherwise.
  void setShareAnswer(int errCode) { shareAnswer_ = errCode; }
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
  // The WeChat application handing `response` back to the registered application and returning to it.
  void handBack(const WeChatResponse& response) const;
  // How the WeChat application names itself when it hands control back.
  static constexpr char kApplicationIdentifier[] = "com.tencent.xin";

 private:
  std::string appId_;
  std::string description_;
  bool installed_ = true;
  bool pending_ = false;
  int shareAnswer_ = 0;
  std::vector<WeChatRequest> requests_;
  std::function<void(const WeChatRequest&)> requestHandler_;

  void takeShare(const WeChatRequest& request) const;
};

}  // namespace social
