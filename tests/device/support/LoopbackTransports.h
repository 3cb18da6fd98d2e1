/*
 * Defines the write log entry, the shared loopback link and its three transport adapters. Each
 * adapter forwards setDelegate to setHub, answers queries from the attached devices and records
 * the remaining calls in public fields for tests to read. The objects must be owned by a
 * shared_ptr: the link's queued blocks use weak_from_this, which is empty otherwise, and then they
 * do nothing. The delegate must be set before a device sends, since bytes reaching a link without
 * a hub are dropped.
 */
#pragma once
// In-process transports that connect the hub to simulated devices the way the real links do: a device is
// announced with "DeviceOpenSession", what it sends reaches the hub on the main queue, what the hub writes
// reaches the device on the main queue, and a dropped link is announced with "DeviceDisconnect".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/protocol/DeviceLinkType.h"
#include "device/transport/AccessoryTransport.h"
#include "device/transport/BleTransport.h"
#include "device/transport/WifiTransport.h"
#include "tools/monitor-sim/SimulatedDevice.h"

namespace devicetest {

// One hub write: the virtual time it was made, the target id and the frame as sent.
struct Write {
  double time = 0;
  std::string to;
  platform::Data frame;
};

class LoopbackLink : public std::enable_shared_from_this<LoopbackLink> {
 public:
  // The link type becomes the record's "Type" and chooses how bytes are handed to the hub.
  explicit LoopbackLink(DeviceLinkType link) : link_(link) {}
  virtual ~LoopbackLink() = default;

  // Announces the device; `record` gets "ID" and "Type".
  void attach(const std::string& id, platform::Value record,
              std::shared_ptr<monitorsim::SimulatedDevice> device);
  // The link drops at once ("DeviceDisconnect" with the device's record).
  void detach(const std::string& id);
  bool isAttached(const std::string& id) const { return devices_.contains(id); }

  const std::vector<Write>& writes() const { return writes_; }
  std::vector<Write> writesTo(const std::string& id) const;
  void clearWrites() { writes_.clear(); }

 protected:
  // Held weakly, so the transport does not keep the hub alive.
  void setHub(std::weak_ptr<BasiCommunicationDelegate> hub) { hub_ = std::move(hub); }
  // A frame from the hub; false when no such device is attached.
  bool deliver(const platform::Data& frame, const std::string& to);
  platform::Value recordOf(const std::string& id) const;
  std::vector<std::string> attachedIDs() const;
  void detachLater(const std::string& id);

 private:
  // The link owns the device through this entry, keeping it alive while it is attached.
  struct Attached {
    platform::Value record;
    std::shared_ptr<monitorsim::SimulatedDevice> device;
  };
  void handToHub(const std::string& id, const monitorsim::SimulatedDevice* device,
                 const platform::Data& bytes);

  DeviceLinkType link_;
  std::weak_ptr<BasiCommunicationDelegate> hub_;
  // Ordered by id, so attachedIDs() and everything built from it come out sorted.
  std::map<std::string, Attached> devices_;
  std::vector<Write> writes_;
};

class LoopbackBleTransport : public BleTransport, public LoopbackLink {
 public:
  LoopbackBleTransport() : LoopbackLink(kDeviceLinkBluetoothLE) {}

  // The masks passed to the open and close calls, in call order, for tests to inspect.
  std::vector<unsigned> openedMasks;
  std::vector<unsigned> closedMasks;
  std::vector<std::string> cancelledDevices;
  int cancelAllCount = 0;

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    setHub(std::move(delegate));
  }
  void openSelDeviceFromType(unsigned mask) override { openedMasks.push_back(mask); }
  void closeSelDeviceFromType(unsigned mask) override { closedMasks.push_back(mask); }
  std::vector<std::string> getConnectedPeripheralArray(int selector) override;
  // True for exactly the ids currently attached.
  bool recIdpsOver(const std::string& id) override { return isAttached(id); }
  platform::Value getSelDeviceIdps(const std::string& id) override;
  // The third argument is ignored; the result is deliver's, true only for an attached id.
  bool sendData(const platform::Data& frame, const std::string& to, const std::string&) override {
    return deliver(frame, to);
  }
  void cancelSelDevice(const std::string& id) override;
  void cancelAllDevice() override;
  void clearDisconnectedDeviceList() override {}
  void clearDisconnectedDevice(const std::string&) override {}
  bool btleIsOn() override { return true; }
  bool commandDetectBTFlag() override { return true; }
  void commandSetNotiDisForUUID(const std::string&) override {}
};

class LoopbackAccessoryTransport : public AccessoryTransport, public LoopbackLink {
 public:
  LoopbackAccessoryTransport() : LoopbackLink(kDeviceLinkAccessory) {}

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    setHub(std::move(delegate));
  }
  platform::Value getAllConnectDevice() override;
  bool selectDefaultSession(int connectionID) override;
  void sendData(const platform::Data& bytes) override;

 private:
  // Empty means no session is selected.
  std::string defaultSession_;
};

class LoopbackWifiTransport : public WifiTransport, public LoopbackLink {
 public:
  LoopbackWifiTransport() : LoopbackLink(kDeviceLinkWifi) {}

  int searchCount = 0;

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    setHub(std::move(delegate));
  }
  void searchScales() override { ++searchCount; }
  platform::Value getScaleSavedAllInformation() override;
  void clearDisconnectScale(const std::string&) override {}
  int sendData(const platform::Data& frame, const std::string& mac) override {
    // Maps deliver's result to 1 for an attached address and -1 otherwise.
    return deliver(frame, mac) ? 1 : -1;
  }
  void remakeUdpSocket() override {}
};

}  // namespace devicetest
