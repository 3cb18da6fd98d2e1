/*
 * Puts a SimulatedDevice on a UDP socket bound to loopback. A datagram equal to the discovery
 * frame is recorded, sets the phone's address and is answered with the discovery answer. Every
 * other datagram goes to the device. The phone's address comes only from discovery, so output
 * before the first discovery goes nowhere.
 */
#include "tools/monitor-sim/SimulatedWifiDevice.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tools/monitor-sim/SimFrames.h"

namespace monitorsim {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

// Text is cut or zero-padded to the field. For example, "SG30" in a 32-byte field gives 4 bytes
// and 28 zeros.
void appendField(platform::Data& answer, const std::string& text, std::size_t length) {
  const std::size_t used = std::min(text.size(), length);
  answer.insert(answer.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
  answer.insert(answer.end(), length - used, 0);
}

DeviceSettings onWifiLink(DeviceSettings settings, const WifiIdentity& identity) {
  settings.link = Link::Wifi;
  settings.mac = identity.mac;
  return settings;
}

}  // namespace

platform::Data wifiDiscoveryRequest() {
  return {0xB0, 0x04, 0x00, 0x00, 0xFF, 0xD0, 0xCF};
}

platform::Data wifiDiscoveryAnswer(const WifiIdentity& identity, std::uint8_t productType) {
  platform::Data payload = {productType, 0xF0};
  appendField(payload, identity.protocolString, 16);
  appendField(payload, "", 16);
  appendField(payload, identity.firmwareVersion, 3);
  appendField(payload, identity.hardwareVersion, 3);
  appendField(payload, identity.manufacturer, 16);
  appendField(payload, identity.modelNumber, 16);
  appendField(payload, identity.serialNumber, 16);
  appendField(payload, identity.name, 32);
  // The payload is 2+16+16+3+3+16+16+16+32+4 = 124 bytes. With A0, length, state, number, the
  // 6-byte MAC and the checksum, the frame is 135 bytes.
  payload.insert(payload.end(), identity.address.begin(), identity.address.end());
  return deviceFrame(0x00, 0x00, payload, identity.mac);
}

std::shared_ptr<SimulatedWifiDevice> SimulatedWifiDevice::make(WifiIdentity identity, DeviceSettings settings,
                                                               std::uint16_t port) {
  std::shared_ptr<SimulatedWifiDevice> wifiDevice(
      new SimulatedWifiDevice(std::move(identity), std::move(settings)));
  std::weak_ptr<SimulatedWifiDevice> weak = wifiDevice;
  wifiDevice->socket_ = net::UdpSocket::make(weak);
  if (!wifiDevice->socket_ || !wifiDevice->socket_->bindToPort(port, kLoopback)) {
    platform::logError("simulated Wi-Fi device: could not listen on 127.0.0.1:" + std::to_string(port));
    // On failure the device is still returned, but its output is never wired, so it sends nothing.
    return wifiDevice;
  }
  wifiDevice->socket_->receiveWithTimeout(-1, 0);
  wifiDevice->device_.setOutput([weak](const platform::Data& frame) {
    if (auto self = weak.lock()) self->sendToPhone(frame);
  });
  return wifiDevice;
}

SimulatedWifiDevice::SimulatedWifiDevice(WifiIdentity identity, DeviceSettings settings)
    : identity_(std::move(identity)), device_(onWifiLink(std::move(settings), identity_)) {}

bool SimulatedWifiDevice::sendToPhone(const platform::Data& bytes) {
  if (!socket_ || phonePort_ == 0) return false;
  return socket_->sendData(bytes, phoneHost_, phonePort_, -1, 0);
}

bool SimulatedWifiDevice::udpSocketDidReceiveData(net::UdpSocket&, const platform::Data& data, long,
                                                  const std::string& host, std::uint16_t port) {
  // The match is byte for byte. An unanswered discovery, when discovery is off or the device is
  // silent, is still recorded and still moves the phone's address.
  if (data == wifiDiscoveryRequest()) {
    discoveryRequests_.push_back({platform::RunLoop::main().now(), data, host, port});
    phoneHost_ = host;
    phonePort_ = port;
    if (answersDiscovery_ && !device_.faults().silent)
      sendToPhone(wifiDiscoveryAnswer(identity_, device_.settings().productType));
    return false;
  }
  device_.receive(data);
  return false;
}

}  // namespace monitorsim
