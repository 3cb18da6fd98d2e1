#pragma once
// The application's HTTP(S) client. send() runs each request on the client's serial background queue and
// hands the result to the main queue; perform() is the blocking form for code already on a background queue.
// The certificate authorities to trust come from the configuration key "network.caBundle" (a PEM file; the
// system's when empty), so the loopback cloud can use a test authority; untrusted peers are refused.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"

namespace platform {
class SerialQueue;
}

namespace net {

inline constexpr const char* kCABundleSetting = "network.caBundle";

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResult&)>;

  // Requests go one after another on the background queue of that label.
  explicit HttpClient(const std::string& queueLabel);
  static HttpClient& shared();

  // `completion` runs on the main queue, unless the task was cancelled first.
  std::shared_ptr<HttpTask> send(HttpRequest request, Completion completion) const;
  // Blocks the calling thread; `task`, when given, can cancel it from another thread.
  HttpResult perform(const HttpRequest& request, HttpTask* task = nullptr) const;

 private:
  platform::SerialQueue& queue_;
};

}  // namespace net
