#pragma once
// Performs one request with libcurl on the calling thread: peer and host name verified, http and https
// only, never back to http once on https, loopback never through a proxy; on a connection kept from an
// earlier transfer to the same host when there is one (KeptConnections.h).

#include <string>

#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"

namespace net {

struct TransferSettings {
  // A PEM file of the certificate authorities to trust; empty for the system's.
  std::string caBundle;
};

HttpResult performTransfer(const HttpRequest& request, const TransferSettings& settings, HttpTask* task);

}  // namespace net
