/*
 * Runs one UDP question and answer for askDevice. An Exchange encodes the question as JSON, sends
 * it from a fresh socket, then calls the answer once with the parsed object or nullopt. While the
 * socket waits, the Exchange keeps itself alive through self_ and drops that hold when it
 * finishes. Replies from another address or port, or that are not JSON objects, do not finish it;
 * a timeout or send failure does.
 */
#include "platform/smarthome/DeviceExchange.h"

#include <memory>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/UdpSocket.h"

namespace smarthome {
namespace {

// The same tag is used for the send and the receive.
constexpr long kAnswerTag = 1;

class Exchange : public net::UdpSocketDelegate, public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(std::string host, std::uint16_t port, DeviceAnswer answer)
      : host_(std::move(host)), port_(port), answer_(std::move(answer)) {}

  void start(const platform::Value& question) {
    std::optional<std::string> text = platform::toJson(question);
    socket_ = net::UdpSocket::make(weak_from_this());
    // Port 0 binds any free port the system picks, on the configured local address.
    const std::string local = platform::Configuration::shared().string("smarthome.localAddress");
    if (!text || !socket_ || !socket_->bindToPort(0, local) ||
        !socket_->sendData(platform::Data(text->begin(), text->end()), host_, port_, kDeviceAnswerSeconds,
                           kAnswerTag)) {
      // Setup failures are still answered later on the main run loop, never inside askDevice; the
      // posted lambda keeps the Exchange alive until then.
      platform::dispatchMain([self = shared_from_this()] { self->finish(std::nullopt); });
      return;
    }
    // Set only once the send went out, so the Exchange stays alive for the socket's callbacks.
    self_ = shared_from_this();
    socket_->receiveWithTimeout(kDeviceAnswerSeconds, kAnswerTag);
  }

  bool udpSocketDidReceiveData(net::UdpSocket&, const platform::Data& data, long, const std::string& host,
                               std::uint16_t port) override {
    if (host != host_ || port != port_) return false;
    std::optional<platform::Value> answer = platform::parseJson(std::string(data.begin(), data.end()));
    if (!answer || !answer->isDictionary()) return false;
    finish(answer);
    return true;
  }
  void udpSocketDidNotReceiveData(net::UdpSocket&, long) override { finish(std::nullopt); }
  void udpSocketDidNotSendData(net::UdpSocket&, long, const std::string&) override { finish(std::nullopt); }

 private:
  // The first finish wins: answer_ is cleared, so a later timeout or second reply returns here. A
  // moved-from std::function has an unspecified state, hence the explicit nullptr.
  void finish(const std::optional<platform::Value>& answer) {
    if (!answer_) return;
    DeviceAnswer once = std::move(answer_);
    answer_ = nullptr;
    if (socket_) socket_->close();
    // The self-reference is released only after the answer has run, so the Exchange outlives that
    // call.
    auto keepAlive = std::move(self_);
    once(answer);
  }

  std::string host_;
  std::uint16_t port_;
  DeviceAnswer answer_;
  std::shared_ptr<net::UdpSocket> socket_;
  std::shared_ptr<Exchange> self_;
};

}  // namespace

void askDevice(const std::string& host, std::uint16_t port, const platform::Value& question,
               DeviceAnswer answer) {
  std::make_shared<Exchange>(host, port, std::move(answer))->start(question);
}

// Read from configuration at each call, so a changed setting applies to the next exchange.
std::uint16_t devicePort() {
  return static_cast<std::uint16_t>(platform::Configuration::shared().integer("smarthome.devicePort"));
}

std::string accessPointAddress() {
  return platform::Configuration::shared().string("smarthome.accessPointAddress");
}

}  // namespace smarthome
