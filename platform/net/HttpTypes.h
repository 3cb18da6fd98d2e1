#pragma once
// One HTTP(S) exchange: what is asked, what came back, and why nothing came back.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  // http:// or https:// only.
  std::string url;
  HttpHeaders headers;
  // Sent as it is (for POST a form or JSON body; set the Content-Type header to match).
  std::string body;
  // The whole exchange, connecting included.
  double timeoutSeconds = 60;
  // Follows up to five redirects, to http or https only; once on https, to https only.
  bool followRedirects = true;
  // A reply body longer than this ends the transfer as failed; 0 for no limit.
  std::size_t maxBodyBytes = 0;

  static HttpRequest get(std::string url);
  static HttpRequest post(std::string url, std::string body, std::string contentType);
};

struct HttpResponse {
  // Any status the server sent (a 404 is a response, not an error).
  long status = 0;
  // The headers of the final response, in order.
  HttpHeaders headers;
  std::string body;
  // The address after redirects.
  std::string url;

  // The first header of that name, compared without regard to case; nullopt when absent.
  std::optional<std::string> header(std::string_view name) const;
};

enum class HttpErrorKind {
  // The host could not be resolved or reached.
  NoConnection,
  TimedOut,
  Cancelled,
  // The peer's certificate or host name did not verify, the TLS handshake failed, or a redirect would have
  // left https.
  SecureConnectionFailed,
  BadUrl,
  // The connection broke or the server answered nothing usable.
  Failed,
};

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::Failed;
  std::string message;
};

// Exactly one of response and error is set.
struct HttpResult {
  std::optional<HttpResponse> response;
  std::optional<HttpError> error;

  bool ok() const { return response.has_value(); }
};

}  // namespace net
