#include "platform/net/CurlTransfer.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/net/KeptConnections.h"
#include "platform/net/OpenTransfers.h"
#include "platform/net/SharedTls.h"
#include "platform/net/TransferCounts.h"

namespace net {
namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ListCloser {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct BodySink {
  std::string* body;
  std::size_t limit;
};

// Answering fewer bytes than given aborts the transfer, which is how an over-long body ends.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* target) {
  auto* sink = static_cast<BodySink*>(target);
  if (sink->limit && sink->body->size() + size * count > sink->limit) return 0;
  sink->body->append(data, size * count);
  return size * count;
}

std::string trimmed(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

// A request's body, handed to libcurl as it sends it. A connection kept from an earlier transfer can turn
// out dead only once the request went out on it; libcurl then sends the request again on a new connection,
// asking first to start the body over. That is allowed only while the request cannot have reached the
// server whole (not all of its body handed out yet), or after an answer came (a redirect that keeps the
// method): so a request is never sent twice where the server may have acted on it already.
struct BodySource {
  std::string_view body;
  std::size_t sent = 0;
  bool answered = false;
};

std::size_t readBody(char* buffer, std::size_t size, std::size_t count, void* source) {
  auto& body = *static_cast<BodySource*>(source);
  std::size_t length = std::min(size * count, body.body.size() - body.sent);
  std::memcpy(buffer, body.body.data() + body.sent, length);
  body.sent += length;
  return length;
}

int startBodyOver(void* source, curl_off_t offset, int origin) {
  auto& body = *static_cast<BodySource*>(source);
  if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  if (body.sent == body.body.size() && !body.answered) return CURL_SEEKFUNC_FAIL;
  body.sent = 0;
  return CURL_SEEKFUNC_OK;
}

struct HeaderSink {
  HttpHeaders* headers;
  BodySource* body;
};

// Keeps the headers of the last response only: each status line (after a redirect or a 100) starts over.
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* target) {
  auto& sink = *static_cast<HeaderSink*>(target);
  sink.body->answered = true;
  HttpHeaders& headers = *sink.headers;
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
  }
  return size * count;
}

bool isHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() >= kScheme.size() && ::strncasecmp(url.data(), kScheme.data(), kScheme.size()) == 0;
}

// Holds a redirect chain on https once it got there: a chain that began on plain http may reach https,
// and no later step may leave it. Asked before each request of the chain is sent.
struct StayOnHttps {
  CURL* handle = nullptr;
  bool onHttps = false;
  bool refused = false;
};

int refuseLeavingHttps(void* data, char*, char*, int, int) {
  auto& guard = *static_cast<StayOnHttps*>(data);
  char* scheme = nullptr;
  curl_easy_getinfo(guard.handle, CURLINFO_SCHEME, &scheme);
  const bool secure = scheme && ::strcasecmp(scheme, "https") == 0;
  if (guard.onHttps && !secure) {
    guard.refused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  guard.onHttps = guard.onHttps || secure;
  return CURL_PREREQFUNC_OK;
}

HttpErrorKind errorKind(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return HttpErrorKind::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpErrorKind::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
      return HttpErrorKind::Cancelled;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpErrorKind::SecureConnectionFailed;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpErrorKind::BadUrl;
    default:
      return HttpErrorKind::Failed;
  }
}

HttpResult failure(HttpErrorKind kind, std::string message) {
  HttpResult result;
  result.error = HttpError{kind, std::move(message)};
  return result;
}

void setMethodAndBody(CURL* easy, const HttpRequest& request, BodySource& body) {
  if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (request.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    return;
  }
  if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method == "POST" || !request.body.empty()) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(easy, CURLOPT_READDATA, &body);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, startBodyOver);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, &body);
  }
}

// Runs the transfer through its multi handle so that a cancel can wake the wait at once.
CURLcode run(CURLM* multi, CURL* easy, HttpTask* task) {
  curl_multi_add_handle(multi, easy);
  if (task) task->setWaker([multi] { curl_multi_wakeup(multi); });
  OpenTransfer open([multi] { curl_multi_wakeup(multi); });
  CURLcode code = CURLE_OK;
  for (;;) {
    if ((task && task->isCancelled()) || open.stopped()) {
      code = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      CURLMsg* message = curl_multi_info_read(multi, &left);
      code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  if (task) task->clearWaker();
  curl_multi_remove_handle(multi, easy);
  return code;
}

}  // namespace

HttpResult performTransfer(const HttpRequest& request, const TransferSettings& settings, HttpTask* task) {
  if (task && task->isCancelled()) return failure(HttpErrorKind::Cancelled, "cancelled");
  initialiseCurlOnce();
  // Made before the handle, so that it outlives the handle's use of it.
  std::shared_ptr<SharedTls> tls = sharedTlsFor(settings.caBundle);
  KeptConnections& kept = keptConnectionsOf(*tls);
  std::unique_ptr<TransferHandle> transfer = kept.take();
  if (!transfer) return failure(HttpErrorKind::Failed, "no transfer handle");
  CURL* handle = transfer->easy;

  char errorText[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that starts on https is never redirected off it (libcurl refuses before connecting).
  const bool startsOnHttps = isHttps(request.url);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, startsOnHttps ? "https" : "http,https");
  StayOnHttps guard{handle};
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, refuseLeavingHttps);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, &guard);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_MAXAGE_CONN, kIdleSeconds);
  useSharedTls(handle, *tls);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
  BodySink sink{&response.body, request.maxBodyBytes};
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  BodySource body{request.body};
  HeaderSink headerSink{&response.headers, &body};
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &headerSink);
  setMethodAndBody(handle, request, body);

  curl_slist* headerList = nullptr;
  for (const auto& [name, value] : request.headers) {
    headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
  }
  // No "Expect: 100-continue" round trip before a body.
  headerList = curl_slist_append(headerList, "Expect:");
  std::unique_ptr<curl_slist, ListCloser> headers(headerList);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);

  CURLcode code = run(transfer->multi, handle, task);
  long newConnections = 0;
  curl_easy_getinfo(handle, CURLINFO_NUM_CONNECTS, &newConnections);
  countTransfer(newConnections);
  HttpResult result;
  if (guard.refused || (startsOnHttps && code == CURLE_UNSUPPORTED_PROTOCOL)) {
    result =
        failure(HttpErrorKind::SecureConnectionFailed, "refused a redirect from https to another scheme");
  } else if (code != CURLE_OK) {
    result = failure(errorKind(code), errorText[0] ? errorText : curl_easy_strerror(code));
  } else {
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    char* effectiveUrl = nullptr;
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
    response.url = effectiveUrl ? effectiveUrl : request.url;
    result.response = std::move(response);
  }
  kept.giveBack(std::move(transfer));
  return result;
}

}  // namespace net
