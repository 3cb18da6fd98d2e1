#pragma once
// Transfer handles kept between transfers together with the connections they opened, so that the next
// request to a host goes out on a connection already made (no new TCP or TLS handshake). A connection is
// used again only while it has been idle for less than kIdleSeconds, well below the time servers keep an
// idle connection open (five seconds and more, the loopback cloud's included), so a server does not close
// one just as a request goes out on it. A new connection is verified, peer and host name, as always.

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <vector>

namespace net {

inline constexpr long kIdleSeconds = 2;

// One transfer at a time: an easy handle and the multi handle that keeps its connections.
struct TransferHandle {
  TransferHandle();
  ~TransferHandle();
  TransferHandle(const TransferHandle&) = delete;
  TransferHandle& operator=(const TransferHandle&) = delete;

  CURLM* multi;
  CURL* easy;
};

class KeptConnections {
 public:
  // An idle handle (its options reset, its connections kept), or a new one; null when none can be made.
  std::unique_ptr<TransferHandle> take();
  void giveBack(std::unique_ptr<TransferHandle> handle);
  void closeAll();

 private:
  std::mutex mutex_;
  // The most recently used last: the likeliest to hold a live connection.
  std::vector<std::unique_ptr<TransferHandle>> idle_;
};

}  // namespace net
