#pragma once
// The Wi-Fi transport: one UDP socket through which the hub finds Wi-Fi devices, sends them frames and
// receives theirs. Every discovery cycle sends the discovery frame; each device that answers is remembered
// with its address and record and announced with "DeviceOpenSession"; a remembered device that stays silent
// for five cycles is forgotten in the sixth, and "DeviceDisconnect" tells when the last one goes. Device
// frames reach the hub under "com.vandu.BFSV01"; devices are named by their MAC as 12 hexadecimal digits.
//
// Addresses and ports are settings ("wifi.discoveryAddress", "wifi.localAddress", "wifi.localPort",
// "wifi.devicePort"). A datagram is taken only with the length its kind needs and, once a device has
// answered, only from the address and port it answered from; frames go to the address it answered from.
// When the local address and port cannot be had, the transport has no socket (it sends and hears nothing),
// logs it, and tries again every 5 s on the run loop's clock.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "device/transport/WifiTransport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/UdpSocket.h"

inline constexpr char kWifiDiscoveryAddressSetting[] = "wifi.discoveryAddress";
inline constexpr char kWifiLocalAddressSetting[] = "wifi.localAddress";
inline constexpr char kWifiLocalPortSetting[] = "wifi.localPort";
inline constexpr char kWifiDevicePortSetting[] = "wifi.devicePort";

class SCLXWifiTransmission : public WifiTransport,
                             public net::UdpSocketDelegate,
                             public std::enable_shared_from_this<SCLXWifiTransmission> {
 public:
  // Broadcast on, bound to the configured local port, one receive armed.
  static std::shared_ptr<SCLXWifiTransmission> make();
  // The same with the given local port, broadcast flag, time limit and tag of the first receive.
  static std::shared_ptr<SCLXWifiTransmission> makeWithPort(std::uint16_t port, bool enableBroadcast,
                                                            double timeout, long tag);

  // A new socket in place of the old one, set up as make() sets it up; the devices stay.
  void remakeUdpSocket() override;

  // 1 when the socket takes the frame for the device's address, -1 otherwise (no address known included).
  int sendData(const platform::Data& frame, const std::string& mac) override;
  int sendData(const platform::Data& frame, const std::string& mac, std::uint16_t port, double sendTimeout,
               double receivedTimeout, long tag);
  int sendDataIP(const platform::Data& bytes, const std::string& ip);
  int sendDataIP(const platform::Data& bytes, const std::string& ip, std::uint16_t port, double sendTimeout,
                 double receivedTimeout, long tag);

  void searchScales() override;
  void clearDisconnectScale(const std::string& deviceID) override;
  platform::Value getScaleSavedAllInformation() override;
  // A remembered device answered: it has its full count of silent cycles again.
  void resetScaleNub(const std::string& deviceID);
  // Low 8 bits of the sum of bytes 2 to L+1 of a frame, L = byte 1.
  static std::uint8_t check(const platform::Data& frame);

  bool udpSocketDidReceiveData(net::UdpSocket& socket, const platform::Data& data, long tag,
                               const std::string& host, std::uint16_t port) override;
  void udpSocketDidNotSendData(net::UdpSocket& socket, long tag, const std::string& error) override;

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<BasiCommunicationDelegate> delegate() const { return delegate_.lock(); }
  // Null while the local address and port could not be had.
  const std::shared_ptr<net::UdpSocket>& udpSocket() const { return SCLXUdpSocket_; }

 private:
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit SCLXWifiTransmission(Key) {}

 private:
  struct SocketSetup {
    std::uint16_t port = 0;
    bool enableBroadcast = true;
    double timeout = -1;
    long tag = 0;
  };
  void openSocket(const SocketSetup& setup);
  // Whether a datagram of this size and length byte is a whole discovery answer or device frame.
  static bool hasExpectedLength(const platform::Data& datagram);
  void takeDiscoveryAnswer(const platform::Data& answer, const std::string& host, std::uint16_t port);

  struct Source {
    std::string host;
    std::uint16_t port = 0;
  };

  std::shared_ptr<net::UdpSocket> SCLXUdpSocket_;
  platform::TimerRef bindRetryTimer_;
  // Set while binding fails, so that a port held for long is logged once, not at every attempt.
  bool bindFailing_ = false;
  // Where each device that ever answered answered from.
  std::map<std::string, Source> SCLXMacAndIPDic_;
  std::map<std::string, platform::Value> SCScaleInfoDic_;
  std::map<std::string, platform::Value> SCSavedScaleInfoDic_;
  std::weak_ptr<BasiCommunicationDelegate> delegate_;
  // Set at the end of a cycle that left devices remembered; cleared when the last one goes.
  bool devicesPresent_ = false;
  std::string discoveryAddress_;
  std::string localAddress_;
  std::uint16_t localPort_ = 0;
  std::uint16_t devicePort_ = 0;
};
