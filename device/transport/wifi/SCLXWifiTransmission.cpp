/*
 * Runs Wi-Fi device discovery and frame exchange over one UDP socket and keeps three maps keyed by
 * the device ID (MAC as hex). Answers received since the last cycle, the remembered records with
 * their remaining silent-cycle count, and the source address of every device that answered.
 * searchScales ages the remembered records, posts the disconnect when the last goes, clears the
 * answer map and broadcasts the discovery frame; udpSocketDidReceiveData checks each datagram and
 * either records an answer or passes a device frame to the hub. openSocket replaces the socket and
 * reschedules itself until the bind succeeds.
 */
#include "device/transport/wifi/SCLXWifiTransmission.h"

#include <vector>

#include "device/protocol/DeviceFrame.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "device/transport/wifi/ScaleDiscovery.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Fallbacks when the configuration has no usable local or device port.
constexpr std::uint16_t kDefaultLocalPort = 8000;
constexpr std::uint16_t kDefaultDevicePort = 10000;
// Only loopback unless the configuration says otherwise.
constexpr char kDefaultAddress[] = "127.0.0.1";
constexpr char kBroadcastHost[] = "255.255.255.255";
// Header, length, state, number, product type, command, MAC and checksum.
constexpr std::size_t kSmallestDeviceFrame = 13;
// Six MAC bytes followed by the checksum byte end each frame.
constexpr std::size_t kMacFromEnd = 7;
constexpr double kBindRetryInterval = 5.0;

// A configured value outside 0 to 65535 gives the fallback: 70000 for the local port yields 8000.
std::uint16_t configuredPort(const char* key, std::uint16_t fallback) {
  const std::int64_t port = platform::Configuration::shared().integer(key, fallback);
  return port >= 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : fallback;
}

}  // namespace

std::shared_ptr<SCLXWifiTransmission> SCLXWifiTransmission::make() {
  return makeWithPort(configuredPort(kWifiLocalPortSetting, kDefaultLocalPort), true, -1, 0);
}

// The addresses and device port are read before openSocket, since the bind uses localAddress_.
std::shared_ptr<SCLXWifiTransmission> SCLXWifiTransmission::makeWithPort(std::uint16_t port,
                                                                         bool enableBroadcast, double timeout,
                                                                         long tag) {
  auto transport = std::make_shared<SCLXWifiTransmission>(Key{});
  const platform::Configuration& configuration = platform::Configuration::shared();
  transport->discoveryAddress_ = configuration.string(kWifiDiscoveryAddressSetting, kDefaultAddress);
  transport->localAddress_ = configuration.string(kWifiLocalAddressSetting, kDefaultAddress);
  transport->devicePort_ = configuredPort(kWifiDevicePortSetting, kDefaultDevicePort);
  transport->openSocket({port, enableBroadcast, timeout, tag});
  return transport;
}

// Any pending retry is cancelled first, so only one retry chain ever runs. A null socket from make
// counts as a bind failure. The one-shot retry captures setup by value and calls back here, which
// schedules the next attempt on each failure; bindFailing_ limits the error to one log line per
// failing stretch and logs the recovery.
void SCLXWifiTransmission::openSocket(const SocketSetup& setup) {
  if (bindRetryTimer_) bindRetryTimer_->invalidate();
  bindRetryTimer_.reset();
  // The old socket lets go of its port before the new one asks for it.
  if (SCLXUdpSocket_) SCLXUdpSocket_->close();
  SCLXUdpSocket_ = net::UdpSocket::make(weak_from_this());
  const std::string where = localAddress_ + ":" + std::to_string(setup.port);
  if (SCLXUdpSocket_) {
    SCLXUdpSocket_->enableBroadcast(setup.enableBroadcast);
    if (SCLXUdpSocket_->bindToPort(setup.port, localAddress_)) {
      if (bindFailing_) platform::logDebug("Wi-Fi transport: listening on " + where + " again");
      bindFailing_ = false;
      SCLXUdpSocket_->receiveWithTimeout(setup.timeout, setup.tag);
      return;
    }
    // A socket that could not bind where it was told must hear nothing: it is dropped, not left to listen on
    // every interface.
    SCLXUdpSocket_.reset();
  }
  if (!bindFailing_) {
    platform::logError("Wi-Fi transport: could not listen on " + where + "; trying again every " +
                       std::to_string(static_cast<int>(kBindRetryInterval)) + " s");
  }
  bindFailing_ = true;
  std::weak_ptr<SCLXWifiTransmission> weak = weak_from_this();
  bindRetryTimer_ = platform::RunLoop::main().scheduleTimer(
      kBindRetryInterval, false,
      [weak, setup](platform::Timer&) {
        if (auto self = weak.lock()) self->openSocket(setup);
      },
      weak);
}

void SCLXWifiTransmission::remakeUdpSocket() {
  openSocket({configuredPort(kWifiLocalPortSetting, kDefaultLocalPort), true, -1, 0});
}

// An ID that never answered discovery has no address, so -1 is returned without sending.
int SCLXWifiTransmission::sendData(const platform::Data& frame, const std::string& mac) {
  return sendData(frame, mac, devicePort_, -1, -1, 0);
}

int SCLXWifiTransmission::sendData(const platform::Data& frame, const std::string& mac, std::uint16_t port,
                                   double sendTimeout, double receivedTimeout, long tag) {
  auto address = SCLXMacAndIPDic_.find(mac);
  if (address == SCLXMacAndIPDic_.end()) return -1;
  return sendDataIP(frame, address->second.host, port, sendTimeout, receivedTimeout, tag);
}

int SCLXWifiTransmission::sendDataIP(const platform::Data& bytes, const std::string& ip) {
  return sendDataIP(bytes, ip, devicePort_, -1, -1, 0);
}

// After a successful send, one receive is armed with receivedTimeout; a missing socket or a
// refused send gives -1.
int SCLXWifiTransmission::sendDataIP(const platform::Data& bytes, const std::string& ip, std::uint16_t port,
                                     double sendTimeout, double receivedTimeout, long tag) {
  if (!SCLXUdpSocket_ || !SCLXUdpSocket_->sendData(bytes, ip, port, sendTimeout, tag)) return -1;
  SCLXUdpSocket_->receiveWithTimeout(receivedTimeout, tag);
  return 1;
}

// Silent IDs are gathered first, so the saved map is not erased from while iterated. With a full
// count N, a device silent through N cycles counts down to 0 and is erased in cycle N+1; device
// frames and answers refill it. When the map was emptied by clearDisconnectScale rather than here,
// the disconnect carries an empty dictionary. The answer map is cleared before the broadcast, so
// it holds only answers to this cycle's frame at the next call.
void SCLXWifiTransmission::searchScales() {
  platform::Value lastDropped = platform::Value::makeDictionary();
  std::vector<std::string> silent;
  for (const auto& [id, record] : SCSavedScaleInfoDic_) {
    if (!SCScaleInfoDic_.contains(id)) silent.push_back(id);
  }
  for (const std::string& id : silent) {
    platform::Value& record = SCSavedScaleInfoDic_[id];
    const int remaining = record["Number"].intValue();
    if (remaining < 1) {
      lastDropped = record;
      SCSavedScaleInfoDic_.erase(id);
    } else {
      record.set("Number", std::to_string(remaining - 1));
    }
  }
  if (devicesPresent_ && SCSavedScaleInfoDic_.empty()) {
    devicesPresent_ = false;
    platform::NotificationCenter::defaultCenter().post(kDeviceDisconnectNotification, nullptr, lastDropped);
  }
  if (!SCSavedScaleInfoDic_.empty()) devicesPresent_ = true;
  SCScaleInfoDic_.clear();
  sendDataIP(scaleDiscoveryFrame(), discoveryAddress_);
}

// Only the record goes; the source address stays, so frames addressed by MAC still reach the
// device.
void SCLXWifiTransmission::clearDisconnectScale(const std::string& deviceID) {
  SCSavedScaleInfoDic_.erase(deviceID);
}

platform::Value SCLXWifiTransmission::getScaleSavedAllInformation() {
  platform::Value saved = platform::Value::makeDictionary();
  for (const auto& [id, record] : SCSavedScaleInfoDic_) saved.set(id, record);
  return saved;
}

// IDs not remembered are ignored, so a frame cannot bring back a forgotten record.
void SCLXWifiTransmission::resetScaleNub(const std::string& deviceID) {
  auto found = SCSavedScaleInfoDic_.find(deviceID);
  if (found != SCSavedScaleInfoDic_.end())
    found->second.set("Number", std::to_string(kWifiSilentCyclesAllowed));
}

std::uint8_t SCLXWifiTransmission::check(const platform::Data& frame) {
  return DeviceFrame::checksumOfUnsealed(frame);
}

// The size must equal byte 1 plus 3: a length byte of 10 needs exactly 13 bytes. Discovery answers
// must further have their fixed length.
bool SCLXWifiTransmission::hasExpectedLength(const platform::Data& datagram) {
  if (datagram.size() < kSmallestDeviceFrame || datagram.size() != datagram[1] + 3u) return false;
  return datagram[5] != kScaleDiscoveryAnswerCommand || datagram.size() == kScaleDiscoveryAnswerLength;
}

// The receive is rearmed first, so a rejected datagram does not end listening. Checks run in
// order: source, header byte, length, checksum against the last byte, then that a known ID still
// comes from its recorded host and port. The MAC of an answer sits at a fixed place; a frame's
// sits just before its checksum.
bool SCLXWifiTransmission::udpSocketDidReceiveData(net::UdpSocket& socket, const platform::Data& data, long,
                                                   const std::string& host, std::uint16_t port) {
  socket.receiveWithTimeout(-1, 0);
  if (host == kBroadcastHost) return false;
  if (data.empty() || data[0] != DeviceFrame::kDeviceHeader) return false;
  if (!hasExpectedLength(data) || check(data) != data.back()) return false;
  const bool isAnswer = data[5] == kScaleDiscoveryAnswerCommand;
  const std::string id = isAnswer ? wifiDeviceID(data.data() + kScaleDiscoveryAnswerLength - kMacFromEnd)
                                  : wifiDeviceID(data.data() + data.size() - kMacFromEnd);
  auto known = SCLXMacAndIPDic_.find(id);
  if (known != SCLXMacAndIPDic_.end() && (known->second.host != host || known->second.port != port)) {
    return false;
  }
  if (isAnswer) {
    takeDiscoveryAnswer(data, host, port);
  } else {
    resetScaleNub(id);
    if (auto hub = delegate_.lock()) {
      hub->receivedData(data, id, ProductTypeTable::protocolString(kProtocolBFSV01));
    }
  }
  return true;
}

// Every answer, even from a known device, refreshes all three maps with a full silent count and
// posts the open-session notification again.
void SCLXWifiTransmission::takeDiscoveryAnswer(const platform::Data& answer, const std::string& host,
                                               std::uint16_t port) {
  platform::Value record = scaleRecordFromAnswer(answer);
  const std::string id = record[kDeviceIDKey].string();
  SCScaleInfoDic_[id] = record;
  SCSavedScaleInfoDic_[id] = record;
  // Frames go where the device answered from, not to the address its answer names.
  SCLXMacAndIPDic_[id] = Source{host, port};
  platform::NotificationCenter::defaultCenter().post(kDeviceOpenSessionNotification, nullptr, record);
}

// Only logged; the device simply misses that frame.
void SCLXWifiTransmission::udpSocketDidNotSendData(net::UdpSocket&, long, const std::string& error) {
  platform::logDebug("Wi-Fi transport: a datagram did not leave: " + error);
}
