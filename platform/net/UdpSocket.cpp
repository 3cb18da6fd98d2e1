/*
 * Wraps a nonblocking IPv4 datagram socket driven by the main run loop. Arming a receive bumps a
 * generation counter and registers a readable watch. readDatagrams then hands each datagram to the
 * delegate until one is taken, while a timer tagged with the generation reports a timeout. Sends
 * are queued, and flushOutgoing drains the queue from the head, retrying on a timer while the
 * system pushes back and reporting failures asynchronously. Closing sets the descriptor to -1,
 * which the public calls check first.
 */
#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace net {
namespace {

// A datagram the system cannot take yet is tried again this often.
constexpr double kSendRetryInterval = 0.01;

std::optional<sockaddr_in> ipv4Address(const std::string& host, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  // inet_pton answers 1 only for dotted IPv4 text, so a host name is refused rather than resolved.
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

bool mustWait(int error) {
  // ENOBUFS is treated like a full buffer: the datagram stays queued for a retry instead of being
  // reported unsent.
  return error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS;
}

}  // namespace

std::shared_ptr<UdpSocket> UdpSocket::make(std::weak_ptr<UdpSocketDelegate> delegate) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  return std::shared_ptr<UdpSocket>(new UdpSocket(fd, std::move(delegate)));
}

UdpSocket::~UdpSocket() {
  close();
}

bool UdpSocket::enableBroadcast(bool enable) {
  int on = enable ? 1 : 0;
  return !isClosed() && ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpSocket::bindToPort(std::uint16_t port, const std::string& address) {
  if (isClosed()) return false;
  std::optional<sockaddr_in> local = ipv4Address(address.empty() ? "0.0.0.0" : address, port);
  if (local && ::bind(fd_, reinterpret_cast<const sockaddr*>(&*local), sizeof *local) == 0) return true;
  close();
  return false;
}

std::uint16_t UdpSocket::localPort() const {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (isClosed() || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

void UdpSocket::receiveWithTimeout(double timeout, long tag) {
  if (isClosed()) return;
  if (armed_ && armed_->limit) armed_->limit->invalidate();
  // Every arm gets a new generation. A timer from an earlier arm, say generation 1 after a re-arm
  // to 2, finds a mismatch in receiveTimedOut and does nothing.
  const std::uint64_t generation = ++generation_;
  armed_ = Receive{tag, generation, nullptr};
  std::weak_ptr<UdpSocket> weak = weak_from_this();
  if (timeout >= 0) {
    armed_->limit = platform::RunLoop::main().scheduleTimer(
        timeout, false,
        [weak, generation](platform::Timer&) {
          if (auto self = weak.lock()) self->receiveTimedOut(generation);
        },
        weak);
  }
  // The readable watch is registered once and kept across re-arms; only disarm removes it.
  if (!watch_) {
    watch_ = platform::RunLoop::main().watchReadable(
        fd_,
        [weak] {
          if (auto self = weak.lock()) self->readDatagrams();
        },
        weak);
  }
}

void UdpSocket::readDatagrams() {
  // The delegate may close or drop the socket while it hears of a datagram.
  std::shared_ptr<UdpSocket> keep = shared_from_this();
  // The buffer is one byte beyond the largest payload, so no legal datagram is cut short.
  platform::Data buffer(kMaximumDatagram + 1);
  while (armed_ && !isClosed()) {
    sockaddr_in source{};
    socklen_t sourceLength = sizeof source;
    ssize_t received = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                  reinterpret_cast<sockaddr*>(&source), &sourceLength);
    // With MSG_DONTWAIT, an empty system buffer fails here, which ends the loop until the watch
    // fires again.
    if (received < 0) return;
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &source.sin_addr, host, sizeof host);
    const long tag = armed_->tag;
    const std::uint64_t generation = armed_->generation;
    // Without a delegate nothing can take datagrams, so the receive is dropped rather than left
    // reading and discarding them.
    auto delegate = delegate_.lock();
    if (!delegate) {
      disarm();
      return;
    }
    platform::Data datagram(buffer.begin(), buffer.begin() + received);
    const bool taken = delegate->udpSocketDidReceiveData(*this, datagram, tag, host, ntohs(source.sin_port));
    // A re-arm from inside the callback changes the generation, so the new receive survives. A
    // close has already reset armed_. A datagram that was not taken is still consumed, and the
    // loop reads the next one.
    if (taken && armed_ && armed_->generation == generation) disarm();
  }
}

void UdpSocket::disarm() {
  if (armed_ && armed_->limit) armed_->limit->invalidate();
  armed_.reset();
  if (watch_) platform::RunLoop::main().unwatch(*watch_);
  watch_.reset();
}

void UdpSocket::receiveTimedOut(std::uint64_t generation) {
  if (!armed_ || armed_->generation != generation) return;
  const long tag = armed_->tag;
  disarm();
  if (auto delegate = delegate_.lock()) delegate->udpSocketDidNotReceiveData(*this, tag);
}

bool UdpSocket::sendData(const platform::Data& data, const std::string& host, std::uint16_t port,
                         double timeout, long tag) {
  if (isClosed() || data.size() > kMaximumDatagram || !ipv4Address(host, port)) return false;
  std::optional<double> deadline;
  if (timeout >= 0) deadline = platform::RunLoop::main().now() + timeout;
  outgoing_.push_back(Outgoing{data, host, port, deadline, tag});
  flushOutgoing();
  return true;
}

void UdpSocket::flushOutgoing() {
  std::shared_ptr<UdpSocket> keep = shared_from_this();
  while (!outgoing_.empty() && !isClosed()) {
    Outgoing next = outgoing_.front();
    // A deadline is checked only when its datagram reaches the head of the queue, so a late
    // datagram is reported on a later flush.
    if (next.deadline && platform::RunLoop::main().now() > *next.deadline) {
      outgoing_.pop_front();
      reportUnsent(next.tag, "the datagram waited past its time limit");
      continue;
    }
    // sendData refused any address that fails to parse, so this dereference holds for every queued
    // entry.
    const sockaddr_in destination = *ipv4Address(next.host, next.port);
    ssize_t sent = ::sendto(fd_, next.data.data(), next.data.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    const int error = sent < 0 ? errno : 0;
    if (sent < 0 && mustWait(error)) {
      // At most one retry timer is pending at a time. The head stays in place, so the queue keeps
      // its order.
      if (retryScheduled_) return;
      retryScheduled_ = true;
      std::weak_ptr<UdpSocket> weak = weak_from_this();
      platform::RunLoop::main().scheduleTimer(
          kSendRetryInterval, false,
          [weak](platform::Timer&) {
            if (auto self = weak.lock()) {
              self->retryScheduled_ = false;
              self->flushOutgoing();
            }
          },
          weak);
      return;
    }
    outgoing_.pop_front();
    if (sent < 0) reportUnsent(next.tag, std::strerror(error));
  }
}

void UdpSocket::reportUnsent(long tag, const std::string& error) {
  std::weak_ptr<UdpSocket> weak = weak_from_this();
  // The report goes through the main dispatch queue rather than running at once, so the delegate
  // is never called from inside sendData.
  platform::dispatchMain([weak, tag, error] {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->delegate_.lock()) delegate->udpSocketDidNotSendData(*self, tag, error);
  });
}

void UdpSocket::close() {
  if (isClosed()) return;
  disarm();
  outgoing_.clear();
  ::close(fd_);
  // -1 is what isClosed tests. The queue was cleared without reporting its datagrams.
  fd_ = -1;
}

}  // namespace net
