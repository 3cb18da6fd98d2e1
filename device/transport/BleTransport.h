#pragma once
// The Bluetooth LE central as the hub drives it. Peripherals are named by their device ID (the peripheral's
// identifier as 36-character upper-case UUID text). The transport posts "DeviceOpenSession" when a device's
// record is complete and its notifications are on, "DeviceDisconnect" when it goes, "BTLEPowerOff" when the
// radio goes off, and hands every value the device sends to its delegate on the main run loop.

#include <memory>
#include <string>
#include <vector>

#include "device/transport/BasiCommunicationDelegate.h"
#include "platform/foundation/Value.h"

class BleTransport {
 public:
  virtual ~BleTransport() = default;

  virtual void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) = 0;

  // Scan for the families of a device-type mask, or stop scanning for them.
  virtual void openSelDeviceFromType(unsigned mask) = 0;
  virtual void closeSelDeviceFromType(unsigned mask) = 0;

  // The IDs of the adopted peripherals when given 1024, else nothing.
  virtual std::vector<std::string> getConnectedPeripheralArray(int selector) = 0;
  // Whether the device's record holds all its device-information keys.
  virtual bool recIdpsOver(const std::string& deviceID) = 0;
  // The device's record, or an empty dictionary.
  virtual platform::Value getSelDeviceIdps(const std::string& deviceID) = 0;

  // Writes one frame; true when a peripheral with that ID is adopted.
  virtual bool sendData(const platform::Data& frame, const std::string& to,
                        const std::string& characteristicUUID) = 0;

  virtual void cancelSelDevice(const std::string& deviceID) = 0;
  virtual void cancelAllDevice() = 0;
  virtual void clearDisconnectedDeviceList() = 0;
  virtual void clearDisconnectedDevice(const std::string& deviceID) = 0;
  virtual bool btleIsOn() = 0;
  virtual bool commandDetectBTFlag() = 0;
  virtual void commandSetNotiDisForUUID(const std::string& deviceID) = 0;
};
