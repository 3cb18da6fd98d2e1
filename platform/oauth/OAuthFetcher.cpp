/*
 * Sends a request through the shared HTTP client and routes its result to the finished or the
 * failed callback. Transport errors and non-2xx statuses alike count as failures.
 */
#include "platform/oauth/OAuthFetcher.h"

#include "platform/net/HttpClient.h"

namespace oauth {
namespace {

bool isSuccess(long status) {
  return status >= 200 && status < 300;
}

}  // namespace

void fetch(net::HttpRequest request, Finished finished, Failed failed) {
  // A copy is kept because the request itself is moved into send, and the ticket must carry what
  // was sent.
  net::HttpRequest sent = request;
  net::HttpClient::shared().send(std::move(request), [sent = std::move(sent), finished = std::move(finished),
                                                      failed =
                                                          std::move(failed)](const net::HttpResult& result) {
    Ticket ticket{sent, result.response};
    if (!result.ok()) {
      failed(ticket, *result.error);
    } else if (!isSuccess(result.response->status)) {
      failed(ticket, {net::HttpErrorKind::Failed, "HTTP status " + std::to_string(result.response->status)});
    } else {
      finished(ticket, result.response->body);
    }
  });
}

}  // namespace oauth
