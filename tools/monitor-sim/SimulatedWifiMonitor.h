#pragma once
// The Wi-Fi blood-pressure monitor KA50 being set up, as a UDP peer on 127.0.0.1: before it joins a network
// it is an access point that tells its name, identifier and model; told the home network's name and
// password it joins when they are right and answers with its address there; once joined it gives its token
// to whoever asks at that address. Questions and answers are JSON objects, one per datagram, answered to
// where they came from. Main run loop.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/UdpSocket.h"

namespace monitorsim {

struct WifiMonitorIdentity {
  std::string accessPoint = "nuvexa-bp-ka50-3c2a";
  std::string did = "AC233F3C2A10";  // its MAC, as the phone names devices
  std::string model = "nuvexa.bp.ka50";
  std::string token = "6b1d0f3a9e27c4588a0d2e71f3b94c6e";
  // The home network it can join.
  std::string network = "Nuvexa-Home";
  std::string password = "home-pass-1";
  // Its address on that network.
  std::string address = "127.0.0.1";
};

class SimulatedWifiMonitor : public net::UdpSocketDelegate,
                             public std::enable_shared_from_this<SimulatedWifiMonitor> {
 public:
  // Listens on 127.0.0.1 at `port` (0: any free port).
  static std::shared_ptr<SimulatedWifiMonitor> make(WifiMonitorIdentity identity = {},
                                                    std::uint16_t port = 0);

  std::uint16_t port() const { return socket_ ? socket_->localPort() : 0; }
  const WifiMonitorIdentity& identity() const { return identity_; }
  bool joined() const { return joined_; }
  int joinAttempts() const { return joinAttempts_; }
  int tokensGiven() const { return tokensGiven_; }
  // A monitor that keeps its token to itself answers nothing when asked for it.
  void setGivesToken(bool gives) { givesToken_ = gives; }

  bool udpSocketDidReceiveData(net::UdpSocket& socket, const platform::Data& data, long tag,
                               const std::string& host, std::uint16_t port) override;

 private:
  explicit SimulatedWifiMonitor(WifiMonitorIdentity identity) : identity_(std::move(identity)) {}
  void answer(const std::string& json, const std::string& host, std::uint16_t port);

  WifiMonitorIdentity identity_;
  std::shared_ptr<net::UdpSocket> socket_;
  bool joined_ = false;
  int joinAttempts_ = 0;
  int tokensGiven_ = 0;
  bool givesToken_ = true;
};

}  // namespace monitorsim
