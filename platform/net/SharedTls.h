#pragma once
// What the https transfers of the process share: the certificate authorities of the trusted bundle, read
// once and handed to each new connection, the TLS sessions agreed under that trust, which libcurl offers
// again only to the same host and port so that a new connection resumes instead of repeating the full
// handshake, and the connections kept between transfers (KeptConnections.h). A changed bundle (another
// path, or the file rewritten) starts afresh, so no session or connection agreed under the old trust is
// used under the new.

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/net/KeptConnections.h"

namespace net {

class SharedTls;

// The shared state for `caBundle` (a PEM file; the system's when empty).
std::shared_ptr<SharedTls> sharedTlsFor(const std::string& caBundle);

// Lets `easy` trust `tls`'s authorities and resume its sessions; `tls` must outlive the handle.
void useSharedTls(CURL* easy, SharedTls& tls);
KeptConnections& keptConnectionsOf(SharedTls& tls);

}  // namespace net
