#include "platform/net/HttpClient.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/CurlTransfer.h"

namespace net {

HttpClient::HttpClient(const std::string& queueLabel) : queue_(platform::SerialQueue::named(queueLabel)) {}

HttpClient& HttpClient::shared() {
  static HttpClient client("net.http");
  return client;
}

namespace {

HttpResult performWithSettings(const HttpRequest& request, HttpTask* task) {
  TransferSettings settings;
  settings.caBundle = platform::Configuration::shared().string(kCABundleSetting);
  return performTransfer(request, settings, task);
}

}  // namespace

HttpResult HttpClient::perform(const HttpRequest& request, HttpTask* task) const {
  return performWithSettings(request, task);
}

std::shared_ptr<HttpTask> HttpClient::send(HttpRequest request, Completion completion) const {
  auto task = std::make_shared<HttpTask>();
  queue_.async([task, request = std::move(request), completion = std::move(completion)]() mutable {
    HttpResult result = performWithSettings(request, task.get());
    platform::dispatchMain([task, result = std::move(result), completion = std::move(completion)] {
      if (!task->isCancelled() && completion) completion(result);
    });
  });
  return task;
}

}  // namespace net
