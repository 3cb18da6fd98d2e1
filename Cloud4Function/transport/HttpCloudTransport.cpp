/*
 * Sends a cloud request as a form POST on a background worker, turns the client's outcome into a
 * CloudTransportResult, and hands that result to the completion on the main queue. The worker and
 * the returned call share one HttpCall. The main-queue step checks the call's task, so a cancel()
 * made before that step keeps the completion from running, even when the transfer has already
 * ended.
 */
#include "Cloud4Function/transport/HttpCloudTransport.h"

#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/OffMainThread.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace {

class HttpCall : public CloudTransportCall {
 public:
  void cancel() override { task.cancel(); }
  net::HttpTask task;
};

// Cancelled and Failed get no code of their own and take the lost-connection code that follows the
// switch.
int connectionCode(net::HttpErrorKind kind) {
  switch (kind) {
    case net::HttpErrorKind::NoConnection:
      return CloudConnectionCode::kCannotConnectToHost;
    case net::HttpErrorKind::TimedOut:
      return CloudConnectionCode::kTimedOut;
    case net::HttpErrorKind::SecureConnectionFailed:
      return CloudConnectionCode::kSecureConnectionFailed;
    case net::HttpErrorKind::BadUrl:
      return CloudConnectionCode::kBadURL;
    case net::HttpErrorKind::Cancelled:
    case net::HttpErrorKind::Failed:
      break;
  }
  return CloudConnectionCode::kNetworkConnectionLost;
}

CloudTransportResult resultOf(const net::HttpResult& http) {
  CloudTransportResult result;
  // An error leaves the status at 0 and the body empty; otherwise the status and body are copied
  // as they are, whatever the HTTP status.
  if (http.error) {
    result.errorCode = connectionCode(http.error->kind);
  } else {
    result.status = http.response->status;
    result.body = http.response->body;
  }
  return result;
}

}  // namespace

std::shared_ptr<CloudTransportCall> HttpCloudTransport::send(CloudTransportRequest request,
                                                             Completion completion) {
  auto call = std::make_shared<HttpCall>();
  net::HttpRequest http = net::HttpRequest::post(std::move(request.url), std::move(request.body),
                                                 "application/x-www-form-urlencoded");
  http.timeoutSeconds = request.timeoutSeconds;
  runOffMainThread([call, http = std::move(http), completion = std::move(completion)] {
    // The worker passes the call's own task to perform, so cancel() on the returned call acts on
    // this transfer.
    CloudTransportResult result = resultOf(net::HttpClient::shared().perform(http, &call->task));
    platform::dispatchMain([call, result = std::move(result), completion] {
      if (!call->task.isCancelled()) completion(result);
    });
  });
  return call;
}
