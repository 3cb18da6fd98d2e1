#pragma once
// One accessory session: the platform session with its two streams, a write buffer for bytes the accessory
// has no room for yet and a read buffer its manager empties. Opening announces the device with
// "DeviceOpenSession" and greets it with the keep-alive frame; closing announces "DeviceDisconnect". Both
// carry the accessory's information record.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "device/transport/accessory/EALXControllerDelegate.h"
#include "platform/accessory/Accessory.h"
#include "platform/accessory/Session.h"
#include "platform/accessory/Stream.h"
#include "platform/foundation/Value.h"

class EASessionController : public accessory::AccessoryDelegate,
                            public accessory::StreamDelegate,
                            public std::enable_shared_from_this<EASessionController> {
 public:
  // A process-wide controller, made on the first call.
  static std::shared_ptr<EASessionController> sharedController();

  void setupControllerForAccessory(const std::shared_ptr<accessory::Accessory>& accessory,
                                   const std::string& protocolString);
  // True when a session exists afterwards.
  bool openSession();
  void closeSession();

  // Queues the bytes and writes what the output stream takes now.
  void writeData(const platform::Data& data);
  std::size_t readBytesAvailable() const { return readData_.size(); }
  // The first `count` bytes of the read buffer; nothing (and the buffer untouched) when fewer are held.
  std::optional<platform::Data> readData(std::size_t count);

  // The accessory information record: the userInfo of "DeviceOpenSession" and "DeviceDisconnect".
  platform::Value getDeviceInfo() const;
  // The accessory's connection ID in decimal, the device ID the hub knows it by.
  std::string deviceID() const;

  void stream(accessory::Stream& stream, accessory::StreamEvent event) override;
  void accessoryDidDisconnect(accessory::Accessory& accessory) override;

  void setDelegate(std::weak_ptr<EALXControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<EALXControllerDelegate> delegate() const { return delegate_.lock(); }
  std::shared_ptr<accessory::Accessory> accessory() const { return accessory_.lock(); }
  const std::string& protocolString() const { return protocolString_; }
  bool hasSession() const { return session_ != nullptr; }
  // Bytes waiting for room in the output stream.
  std::size_t bytesWaitingToBeWritten() const { return writeData_.size(); }

 private:
  void writeWhatFits();
  void readAvailableBytes();

  std::shared_ptr<accessory::Session> session_;
  platform::Data writeData_;
  platform::Data readData_;
  std::weak_ptr<EALXControllerDelegate> delegate_;
  std::weak_ptr<accessory::Accessory> accessory_;
  std::string protocolString_;
};
