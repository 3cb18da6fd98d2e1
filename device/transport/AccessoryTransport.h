#pragma once
// The accessory-session manager as the hub drives it. Devices are named by their connection number in
// decimal. The transport posts "DeviceOpenSession" and "DeviceDisconnect" with the accessory's record and
// hands read bytes to its delegate.

#include <memory>
#include <string>

#include "device/transport/BasiCommunicationDelegate.h"
#include "platform/foundation/Value.h"

class AccessoryTransport {
 public:
  virtual ~AccessoryTransport() = default;

  virtual void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) = 0;
  // One record per open session: "DeviceName", "SerialNumber", "ID", "FirmwareVersion", "HardwareVersion",
  // "ModelNumber", "ProtocolString".
  virtual platform::Value getAllConnectDevice() = 0;
  // Makes the session of that connection number the one written to; false when there is none.
  virtual bool selectDefaultSession(int connectionID) = 0;
  virtual void sendData(const platform::Data& bytes) = 0;
};
