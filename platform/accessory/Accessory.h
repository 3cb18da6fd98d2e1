#pragma once
// One accessory the phone is connected to, wired or over classic Bluetooth: its identity, the protocol
// strings it speaks (a session is opened on one of them) and a delegate told when it goes. The object stays
// valid after the accessory is gone; isConnected() then answers false.

#include <memory>
#include <string>
#include <vector>

namespace accessory {

// What an accessory tells about itself when it connects.
struct AccessoryInfo {
  std::string name;
  std::string manufacturer;
  std::string modelNumber;
  std::string serialNumber;
  std::string firmwareRevision;
  std::string hardwareRevision;
  std::vector<std::string> protocolStrings;
};

class Accessory;

class AccessoryDelegate {
 public:
  virtual ~AccessoryDelegate() = default;
  virtual void accessoryDidDisconnect(Accessory& accessory) = 0;
};

class Accessory {
 public:
  Accessory(int connectionID, AccessoryInfo info) : connectionID_(connectionID), info_(std::move(info)) {}

  // Unique among the accessories that connect during the life of the process.
  int connectionID() const { return connectionID_; }
  const std::string& name() const { return info_.name; }
  const std::string& manufacturer() const { return info_.manufacturer; }
  const std::string& modelNumber() const { return info_.modelNumber; }
  const std::string& serialNumber() const { return info_.serialNumber; }
  const std::string& firmwareRevision() const { return info_.firmwareRevision; }
  const std::string& hardwareRevision() const { return info_.hardwareRevision; }
  const std::vector<std::string>& protocolStrings() const { return info_.protocolStrings; }
  bool isConnected() const { return connected_; }

  void setDelegate(std::weak_ptr<AccessoryDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<AccessoryDelegate> delegate() const { return delegate_.lock(); }

  // The manager's side: the accessory went away.
  void markDisconnected();

 private:
  int connectionID_;
  AccessoryInfo info_;
  bool connected_ = true;
  std::weak_ptr<AccessoryDelegate> delegate_;
};

}  // namespace accessory
