#pragma once
// An IPv4 UDP socket on the main run loop. A receive is armed once at a time: while one is armed, every
// datagram that arrives goes to the delegate, which answers whether it took it; a taken datagram spends the
// receive (unless the delegate armed a new one meanwhile), one that was not taken leaves it waiting. While no
// receive is armed, datagrams wait in the system's buffer. Sends are queued and leave as soon as the system
// takes them.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace net {

class UdpSocket;

class UdpSocketDelegate {
 public:
  virtual ~UdpSocketDelegate() = default;

  // A datagram for the armed receive, with the address text and port it came from. True: taken.
  virtual bool udpSocketDidReceiveData(UdpSocket& socket, const platform::Data& data, long tag,
                                       const std::string& host, std::uint16_t port) = 0;
  // The armed receive's time limit ran out before a datagram was taken.
  virtual void udpSocketDidNotReceiveData(UdpSocket& /*socket*/, long /*tag*/) {}
  // A queued datagram was refused by the system or waited past its time limit.
  virtual void udpSocketDidNotSendData(UdpSocket& /*socket*/, long /*tag*/, const std::string& /*error*/) {}
};

class UdpSocket : public std::enable_shared_from_this<UdpSocket> {
 public:
  // The largest payload of one IPv4 UDP datagram.
  static constexpr std::size_t kMaximumDatagram = 65507;

  // Null when the system has no socket to give.
  static std::shared_ptr<UdpSocket> make(std::weak_ptr<UdpSocketDelegate> delegate);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  bool enableBroadcast(bool enable);
  // Port 0 takes any free port (see localPort). `address` is the IPv4 address text to listen on; empty
  // listens on every interface. A socket that cannot bind where it is told is closed: left open, its first
  // send would bind it to every interface, where any host could reach it.
  bool bindToPort(std::uint16_t port, const std::string& address = "");
  // The bound port; 0 before the socket has one.
  std::uint16_t localPort() const;

  // Arms the receive; arming while one is armed replaces its time limit and tag. A negative time limit:
  // none.
  void receiveWithTimeout(double timeout, long tag);
  bool isReceiving() const { return armed_.has_value(); }

  // Queues one datagram for an IPv4 address text and port. False, and nothing queued, when the socket is
  // closed, the address is not IPv4 text or the datagram is too long. A negative time limit: none.
  bool sendData(const platform::Data& data, const std::string& host, std::uint16_t port, double timeout,
                long tag);

  // Stops receiving and drops what is still queued; later calls do nothing.
  void close();
  bool isClosed() const { return fd_ < 0; }

 private:
  struct Receive {
    long tag = 0;
    std::uint64_t generation = 0;
    platform::TimerRef limit;
  };
  struct Outgoing {
    platform::Data data;
    std::string host;
    std::uint16_t port = 0;
    std::optional<double> deadline;
    long tag = 0;
  };

  UdpSocket(int fd, std::weak_ptr<UdpSocketDelegate> delegate) : fd_(fd), delegate_(std::move(delegate)) {}
  void readDatagrams();
  void disarm();
  void receiveTimedOut(std::uint64_t generation);
  void flushOutgoing();
  void reportUnsent(long tag, const std::string& error);

  int fd_;
  std::weak_ptr<UdpSocketDelegate> delegate_;
  std::optional<Receive> armed_;
  std::uint64_t generation_ = 0;
  std::optional<std::uint64_t> watch_;
  std::deque<Outgoing> outgoing_;
  bool retryScheduled_ = false;
};

}  // namespace net
