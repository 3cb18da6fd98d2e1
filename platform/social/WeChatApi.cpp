/*
 * Carries out the WeChat exchange over one shared instance. sendReq records a request and marks it
 * pending, then lets an optional handler act as WeChat. For a share it calls takeShare, which
 * prints what would be sent, switches away and later answers through handBack. The answer travels
 * as a URL in the registered id's scheme, built by handBackURL. handleOpenURL parses that URL back
 * into a WeChatResponse, clears the pending flag and passes the response to the responder. Sending
 * and reading answers both need a non-empty registered id.
 */
#include "platform/social/WeChatApi.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/foundation/Outbox.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextCoding.h"
#include "platform/social/ApplicationSwitch.h"

namespace social {

namespace {

constexpr char kSignInPath[] = "oauth";
constexpr char kSharePath[] = "share";
constexpr int kTimelineScene = 1;
// How long the person stays in WeChat to send a share.
constexpr double kPersonSharesSeconds = 1.5;

// Splits a query on '&', and splits each pair at its first '='. Pairs without '=' are skipped, a
// value that fails to percent-decode becomes empty, and a repeated key keeps its last value. For
// "errCode=0&code=a%20b" the result is errCode "0" and code "a b".
std::map<std::string, std::string> queryOf(const std::string& query) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    std::size_t equals = pair.find('=');
    if (equals != std::string::npos) {
      fields[pair.substr(0, equals)] = platform::percentDecode(pair.substr(equals + 1)).value_or("");
    }
    start = end + 1;
  }
  return fields;
}

// Accepts only text that strtol consumes entirely: "-2" gives -2, while "" and "3x" give nothing.
std::optional<int> integerOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return static_cast<int>(value);
}

// What a share sends: its text, or its picture with the thumbnail.
std::string contentsOf(const WeChatRequest& share) {
  if (share.bText) return "the text " + platform::Outbox::quoted(share.text);
  return platform::Outbox::pictureOf(share.message.imageData.size()) + " with a thumbnail of " +
         std::to_string(share.message.thumbData.size()) + " bytes";
}

}  // namespace

WeChatApi& WeChatApi::shared() {
  static platform::ProcessValue<WeChatApi> shared;
  return shared.get();
}

std::string WeChatApi::getWXAppInstallUrl() {
  return "https://weixin.qq.com/";
}

bool WeChatApi::registerApp(const std::string& appId) {
  if (appId.empty()) return false;
  appId_ = appId;
  return true;
}

bool WeChatApi::registerApp(const std::string& appId, const std::string& description) {
  if (!registerApp(appId)) return false;
  description_ = description;
  return true;
}

bool WeChatApi::sendReq(const WeChatRequest& request) {
  // A refused request is not recorded and does not set pending.
  if (!installed_ || appId_.empty()) return false;
  requests_.push_back(request);
  pending_ = true;
  // The handler runs before takeShare. A sign-in gets no answer here; the handler or a test must
  // hand one back.
  if (requestHandler_) requestHandler_(request);
  if (request.kind == WeChatRequest::Kind::Share) takeShare(request);
  return true;
}

void WeChatApi::takeShare(const WeChatRequest& request) const {
  // A share the person cancels in WeChat, or that WeChat fails to send, sends nothing.
  if (shareAnswer_ == 0)
    platform::Outbox::send(
        {request.scene == kTimelineScene ? "WeChat Moments" : "WeChat chat", contentsOf(request)});
  // The switch and the delayed answer happen for every share, whatever shareAnswer_ is. The answer
  // captures the code now, so a later setShareAnswer does not change it.
  switchToOtherApplication();
  WeChatResponse answer;
  answer.kind = WeChatResponse::Kind::Share;
  answer.errCode = shareAnswer_;
  // handBack is reached through shared(), so it uses whichever id is registered when the delay
  // ends.
  platform::RunLoop::main().postAfter(kPersonSharesSeconds,
                                      [answer] { WeChatApi::shared().handBack(answer); });
}

bool WeChatApi::handleOpenURL(const std::string& url, const std::shared_ptr<WeChatResponder>& responder) {
  const std::string prefix = appId_ + "://";
  if (appId_.empty() || url.compare(0, prefix.size(), prefix) != 0) return false;
  std::string rest = url.substr(prefix.size());
  std::size_t question = rest.find('?');
  // With no '?', substr takes the whole rest as the path, and the query is empty.
  std::string path = rest.substr(0, question);
  auto fields = queryOf(question == std::string::npos ? "" : rest.substr(question + 1));
  std::optional<int> errCode = integerOf(fields["errCode"]);
  // A known path and a whole-number errCode are both needed; a missing errCode reads as empty and
  // fails. pending_ stays set when false is returned.
  if ((path != kSignInPath && path != kSharePath) || !errCode) return false;

  WeChatResponse response;
  response.kind = path == kSignInPath ? WeChatResponse::Kind::SignIn : WeChatResponse::Kind::Share;
  response.errCode = *errCode;
  response.code = fields["code"];
  response.state = fields["state"];
  pending_ = false;
  if (responder) responder->onResp(response);
  return true;
}

std::string WeChatApi::handBackURL(const std::string& appId, const WeChatResponse& response) {
  std::string url =
      appId + "://" + (response.kind == WeChatResponse::Kind::SignIn ? kSignInPath : kSharePath);
  url += "?errCode=" + std::to_string(response.errCode);
  if (!response.code.empty()) url += "&code=" + platform::percentEncode(response.code);
  if (!response.state.empty()) url += "&state=" + platform::percentEncode(response.state);
  return url;
}

void WeChatApi::handBack(const WeChatResponse& response) const {
  handBackToApplication(handBackURL(appId_, response), kApplicationIdentifier);
}

}  // namespace social
