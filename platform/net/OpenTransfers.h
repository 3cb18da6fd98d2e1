#pragma once
// The transfers in flight in the process, so that the end of background work can stop them all at once.
// Once stopped, every transfer in flight and every new one ends as cancelled, until the next process reset.

#include <functional>

namespace net {

// Registered for the life of one transfer; `wake` interrupts the transfer's wait for its socket.
class OpenTransfer {
 public:
  explicit OpenTransfer(std::function<void()> wake);
  ~OpenTransfer();
  OpenTransfer(const OpenTransfer&) = delete;
  OpenTransfer& operator=(const OpenTransfer&) = delete;

  // Whether transfers were stopped; checked before each step of the transfer.
  bool stopped() const;

 private:
  std::function<void()> wake_;
};

}  // namespace net
