#pragma once
// How a cloud request travels: one form POST to a URL, and either the bytes that came back (whatever the
// HTTP status) or the connection code of why nothing came back (CloudErrors.h). The application sends over
// HTTPS (HttpCloudTransport, installed when nothing else is); unit tests install a scripted transport that
// answers on the virtual clock.

#include <functional>
#include <memory>
#include <string>

struct CloudTransportRequest {
  std::string url;
  // An application/x-www-form-urlencoded body.
  std::string body;
  // The transfer's own limit; the request road also keeps one on the run loop.
  double timeoutSeconds = 60;
};

struct CloudTransportResult {
  // 0 for a reply; a CloudConnectionCode otherwise.
  int errorCode = 0;
  long status = 0;
  std::string body;
};

class CloudTransportCall {
 public:
  virtual ~CloudTransportCall() = default;
  // After cancel() the completion is never called.
  virtual void cancel() = 0;
};

class CloudTransport {
 public:
  using Completion = std::function<void(const CloudTransportResult& result)>;
  virtual ~CloudTransport() = default;

  // Starts the request; `completion` runs once, on the main queue, unless the call is cancelled first.
  virtual std::shared_ptr<CloudTransportCall> send(CloudTransportRequest request, Completion completion) = 0;

  // The installed transport; the HTTPS one when none is (also after a process reset).
  static std::shared_ptr<CloudTransport> installed();
  static void install(std::shared_ptr<CloudTransport> transport);
};
