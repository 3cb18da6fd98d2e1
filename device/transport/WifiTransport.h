#pragma once
// The Wi-Fi (UDP) transport as the hub drives it. Devices are named by their MAC as 12 hexadecimal digits.
// The transport posts "DeviceOpenSession" at every discovery answer and "DeviceDisconnect" when the last
// remembered device goes, and hands device frames to its delegate under "com.vandu.BFSV01".

#include <memory>
#include <string>

#include "device/transport/BasiCommunicationDelegate.h"
#include "platform/foundation/Value.h"

class WifiTransport {
 public:
  virtual ~WifiTransport() = default;

  virtual void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) = 0;
  // One discovery cycle.
  virtual void searchScales() = 0;
  // The remembered devices: device ID -> record.
  virtual platform::Value getScaleSavedAllInformation() = 0;
  virtual void clearDisconnectScale(const std::string& deviceID) = 0;
  // 1 when the socket takes the datagram, -1 otherwise.
  virtual int sendData(const platform::Data& frame, const std::string& mac) = 0;
  virtual void remakeUdpSocket() = 0;
};
