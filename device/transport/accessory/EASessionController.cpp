/*
 * Runs one external-accessory session and buffers its bytes in both directions. After
 * setupControllerForAccessory names the accessory and protocol, openSession creates the session,
 * hooks both streams to this object, posts the open notification with the device record and queues
 * the keep-alive frame. Stream events then move the bytes: room to write drains writeData_, and
 * available bytes fill readData_ and tell the delegate, which takes whole pieces through readData.
 * closeSession unhooks the streams, drops both buffers and posts the disconnect notification.
 */
#include "device/transport/accessory/EASessionController.h"

#include "device/protocol/DeviceLinkType.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"
#include "device/transport/accessory/AccessoryDeviceRecord.h"
#include "device/transport/accessory/AccessoryKeepAliveFrame.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"

namespace {

constexpr std::size_t kReadChunk = 1024;

std::shared_ptr<EASessionController>& sharedInstance() {
  static platform::ProcessValue<std::shared_ptr<EASessionController>> controller;
  return controller.get();
}

}  // namespace

std::shared_ptr<EASessionController> EASessionController::sharedController() {
  std::shared_ptr<EASessionController>& controller = sharedInstance();
  // Created with make_shared so the weak_from_this and shared_from_this calls below have an owning
  // pointer.
  if (!controller) controller = std::make_shared<EASessionController>();
  return controller;
}

void EASessionController::setupControllerForAccessory(const std::shared_ptr<accessory::Accessory>& accessory,
                                                      const std::string& protocolString) {
  accessory_ = accessory;
  protocolString_ = protocolString;
}

bool EASessionController::openSession() {
  std::shared_ptr<accessory::Accessory> target = accessory_.lock();
  // The accessory's delegate is set before the session is made, and it is cleared again when
  // making the session fails.
  if (target) target->setDelegate(weak_from_this());
  session_ = accessory::Session::make(target, protocolString_);
  if (!session_) {
    if (target) target->setDelegate({});
    return false;
  }
  for (const std::shared_ptr<accessory::Stream>& stream :
       {std::static_pointer_cast<accessory::Stream>(session_->inputStream()),
        std::static_pointer_cast<accessory::Stream>(session_->outputStream())}) {
    stream->setDelegate(weak_from_this());
    stream->scheduleInRunLoop();
    stream->open();
  }
  platform::NotificationCenter::defaultCenter().post(kDeviceOpenSessionNotification, this, getDeviceInfo());
  // If the output stream has no room yet, the frame waits in writeData_ until a room-to-write
  // event.
  writeData(kAccessoryKeepAliveFrame);
  return true;
}

void EASessionController::closeSession() {
  // The record depends on the accessory, not the session, so it is the same before and after
  // teardown.
  const platform::Value record = getDeviceInfo();
  if (session_) {
    for (const std::shared_ptr<accessory::Stream>& stream :
         {std::static_pointer_cast<accessory::Stream>(session_->inputStream()),
          std::static_pointer_cast<accessory::Stream>(session_->outputStream())}) {
      stream->close();
      stream->removeFromRunLoop();
      stream->setDelegate({});
    }
  }
  session_.reset();
  // Unsent and unread bytes are discarded, so a later session starts with empty buffers.
  writeData_.clear();
  readData_.clear();
  platform::NotificationCenter::defaultCenter().post(kDeviceDisconnectNotification, this, record);
}

void EASessionController::writeData(const platform::Data& data) {
  writeData_.insert(writeData_.end(), data.begin(), data.end());
  writeWhatFits();
}

void EASessionController::writeWhatFits() {
  if (!session_) return;
  const std::shared_ptr<accessory::OutputStream>& output = session_->outputStream();
  while (output->hasSpaceAvailable() && !writeData_.empty()) {
    const long written = output->write(writeData_.data(), writeData_.size());
    // A refused write keeps the bytes for the next room-to-write event.
    if (written < 0) break;
    // A partial write removes only what was taken: with 7 bytes queued and 4 written, 3 are left
    // for the next pass.
    writeData_.erase(writeData_.begin(), writeData_.begin() + written);
  }
}

void EASessionController::readAvailableBytes() {
  if (!session_) return;
  const std::shared_ptr<accessory::InputStream>& input = session_->inputStream();
  std::uint8_t chunk[kReadChunk];
  while (input->hasBytesAvailable()) {
    const long count = input->read(chunk, sizeof chunk);
    // Reads 1024-byte chunks until the stream has nothing more; a zero or negative count ends the
    // loop.
    if (count <= 0) break;
    readData_.insert(readData_.end(), chunk, chunk + count);
  }
  // The delegate is told once per event, after all available chunks are appended, even when
  // nothing arrived.
  if (auto delegate = delegate_.lock()) delegate->receivedDataFromSession(*this);
}

std::optional<platform::Data> EASessionController::readData(std::size_t count) {
  // All or nothing: with 5 bytes buffered, asking for 7 returns nullopt and leaves the buffer as
  // it is.
  if (readData_.size() < count) return std::nullopt;
  platform::Data taken(readData_.begin(), readData_.begin() + static_cast<std::ptrdiff_t>(count));
  readData_.erase(readData_.begin(), readData_.begin() + static_cast<std::ptrdiff_t>(count));
  return taken;
}

void EASessionController::stream(accessory::Stream&, accessory::StreamEvent event) {
  // The delegate may drop this session while it hears of its bytes.
  std::shared_ptr<EASessionController> keep = shared_from_this();
  switch (event) {
    case accessory::StreamEvent::HasBytesAvailable:
      readAvailableBytes();
      return;
    case accessory::StreamEvent::HasSpaceAvailable:
      writeWhatFits();
      return;
    default:
      return;
  }
}

void EASessionController::accessoryDidDisconnect(accessory::Accessory&) {}

std::string EASessionController::deviceID() const {
  std::shared_ptr<accessory::Accessory> target = accessory_.lock();
  // Gives the connection number in decimal, or "0" once the accessory is gone.
  return std::to_string(target ? target->connectionID() : 0);
}

platform::Value EASessionController::getDeviceInfo() const {
  platform::Value record = platform::Value::makeDictionary();
  std::shared_ptr<accessory::Accessory> target = accessory_.lock();
  const std::string name = target ? target->name() : std::string();
  // A nameless accessory gives an empty record unless its protocol is P930's.
  if (name.empty() && protocolString_ != ProductTypeTable::protocolString(kProtocolP930)) return record;
  const std::string modelNumber = target ? target->modelNumber() : std::string();
  const bool isSC221 = protocolString_ == ProductTypeTable::protocolString(kProtocolSC221);
  // An SC221 session is always reported as an "SG10" with model number "SG10 11070", whatever the
  // accessory says.
  std::optional<std::string> deviceName =
      isSC221 ? std::optional<std::string>("SG10") : accessoryModelCode(modelNumber);
  if (deviceName) record.set(kDeviceNameKey, *deviceName);
  if (auto serial = accessorySerialNumber(deviceName, target ? target->serialNumber() : std::string())) {
    record.set(kSerialNumberKey, *serial);
  }
  record.set("Manufacture", target ? target->manufacturer() : std::string());
  record.set(kModelNumberKey, isSC221 ? std::string("SG10 11070") : modelNumber);
  record.set(kFirmwareVersionKey, target ? target->firmwareRevision() : std::string());
  record.set("HardwareVersion", target ? target->hardwareRevision() : std::string());
  record.set(kDeviceIDKey, deviceID());
  record.set(kProtocolStringKey, protocolString_);
  record.set(kDeviceTypeKey, static_cast<int>(kDeviceLinkAccessory));
  return record;
}
