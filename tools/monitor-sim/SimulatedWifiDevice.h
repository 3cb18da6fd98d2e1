#pragma once
// A Wi-Fi device of the maker (a scale of the SG30 family) as a UDP peer on 127.0.0.1: it answers the phone's
// discovery frame with its 135-byte answer and speaks the device protocol through a SimulatedDevice, sending
// its frames to where the phone's discovery came from.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UdpSocket.h"
#include "tools/monitor-sim/SimulatedDevice.h"

namespace monitorsim {

// What a discovery answer tells; texts are cut or padded with zero bytes to their fields.
struct WifiIdentity {
  std::string protocolString = "com.vandu.BFSV01";
  std::string firmwareVersion = "102";
  std::string hardwareVersion = "100";
  std::string manufacturer = "Nuvexa";
  std::string modelNumber = "SG30 11070";
  std::string serialNumber = "A1B2C3D4E5F6";
  std::string name = "SG30";
  // The address the device names in its answer.
  std::array<std::uint8_t, 4> address{127, 0, 0, 1};
  platform::Data mac{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
};

// The phone's discovery frame as the device expects it.
platform::Data wifiDiscoveryRequest();
// A0 84 00 00, product type, F0, the fields, the MAC and the checksum: 135 bytes.
platform::Data wifiDiscoveryAnswer(const WifiIdentity& identity, std::uint8_t productType = 0xA9);

struct DiscoveryRequest {
  double time = 0;
  platform::Data bytes;
  std::string host;
  std::uint16_t port = 0;
};

class SimulatedWifiDevice : public net::UdpSocketDelegate,
                            public std::enable_shared_from_this<SimulatedWifiDevice> {
 public:
  // Listens on 127.0.0.1 at `port` (0: any free port). `settings.link` and `settings.mac` are taken from the
  // Wi-Fi link and the identity.
  static std::shared_ptr<SimulatedWifiDevice> make(WifiIdentity identity, DeviceSettings settings,
                                                   std::uint16_t port = 0);

  std::uint16_t port() const { return socket_ ? socket_->localPort() : 0; }
  SimulatedDevice& device() { return device_; }
  const WifiIdentity& identity() const { return identity_; }
  void setAnswersDiscovery(bool answers) { answersDiscovery_ = answers; }

  // Every discovery frame that reached the device (answered or not).
  const std::vector<DiscoveryRequest>& discoveryRequests() const { return discoveryRequests_; }
  // Bytes as they are, to where the last discovery came from; false before any came.
  bool sendToPhone(const platform::Data& bytes);

  bool udpSocketDidReceiveData(net::UdpSocket& socket, const platform::Data& data, long tag,
                               const std::string& host, std::uint16_t port) override;

 private:
  SimulatedWifiDevice(WifiIdentity identity, DeviceSettings settings);

  WifiIdentity identity_;
  SimulatedDevice device_;
  std::shared_ptr<net::UdpSocket> socket_;
  bool answersDiscovery_ = true;
  std::string phoneHost_;
  std::uint16_t phonePort_ = 0;
  std::vector<DiscoveryRequest> discoveryRequests_;
};

}  // namespace monitorsim
