/*
 * Gathers each device's bytes in its own buffer and cuts whole frames out of it: a frame is the
 * header, a length byte, that many bytes and a checksum of them. addBufData appends bytes, and a
 * findRightCommandFrom call then drains the buffer, handing frames to the delegate's runCommand.
 * On Bluetooth LE every good frame goes up. On accessory and Wi-Fi links each frame passes its
 * protocol's rule, which uses sendIndexDic_, the last frame number kept per device, to drop
 * repeats; for SC221 and BFSV01 the rule answers some repeats through the delegate's sendData.
 * P930 buffers are handed up whole and unparsed.
 */
#include "device/hub/ReceivedDataObject.h"

#include <algorithm>
#include <optional>

#include "device/protocol/DeviceFrame.h"
#include "device/protocol/DeviceNotificationNames.h"
#include "device/protocol/ProductTypeTable.h"

namespace {

// Smallest length byte of a frame: accessory and Wi-Fi frames carry at least a product type, Bluetooth LE
// frames may carry no payload at all.
constexpr std::size_t kMinimumAccessoryLength = 3;
// Accessory and Wi-Fi frames are at least 6 bytes, which applyAccessoryRule relies on when it
// reads bytes 3 to 5; Bluetooth LE frames are at least 5.
constexpr std::size_t kMinimumBluetoothLength = 2;

constexpr char kBPV21Protocol[] = "com.vandu.BPV21";
// The BPV20 rule compares the device's firmware string with this exactly.
constexpr char kFirmwareWithRepeatedMeasurementFrames[] = "2.1.0";

}  // namespace

// Creates the device's buffer with its first bytes; nothing is parsed until findRightCommandFrom
// runs.
void ReceivedDataObject::addBufData(const platform::Data& data, const std::string& from) {
  platform::Data& buffer = BufList_[from];
  buffer.insert(buffer.end(), data.begin(), data.end());
}

platform::Data ReceivedDataObject::cleanWrongData(const platform::Data& data) {
  auto head = std::find(data.begin(), data.end(), DeviceFrame::kDeviceHeader);
  // With no header at all only the last byte survives; an empty input stays empty.
  if (head == data.end() && !data.empty()) head = data.end() - 1;
  return platform::Data(head, data.end());
}

std::uint8_t ReceivedDataObject::findHead(const platform::Data& data) {
  return data.size() > 2 ? data[1] : 0;
}

std::uint8_t ReceivedDataObject::check(const platform::Data& frame) {
  return DeviceFrame::checksumOfSealed(frame);
}

std::optional<platform::Data> ReceivedDataObject::takeFrame(const std::string& from,
                                                            std::size_t minimumLength) {
  for (;;) {
    auto found = BufList_.find(from);
    if (found == BufList_.end()) return std::nullopt;
    platform::Data& buffer = found->second;
    buffer.erase(buffer.begin(), std::find(buffer.begin(), buffer.end(), DeviceFrame::kDeviceHeader));
    // With fewer than 3 bytes the length byte may not be there yet, so the bytes stay and wait for
    // more.
    if (buffer.size() < 3) return std::nullopt;
    std::size_t length = findHead(buffer);
    if (length < minimumLength) {
      // A header followed by an impossible length: drop the header byte and look for the next one.
      buffer.erase(buffer.begin());
      continue;
    }
    // A frame is length + 3 bytes (header, length byte, body, checksum), so a length byte of 5
    // needs 8; a shorter buffer is left in place for later bytes.
    if (buffer.size() < length + 3) return std::nullopt;
    platform::Data frame(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length + 3));
    if (check(frame) == frame.back()) {
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(frame.size()));
      return frame;
    }
    // A bad checksum drops only the header byte, so a header inside the rejected bytes is still
    // found on the next pass.
    buffer.erase(buffer.begin());
  }
}

template <typename Deliver>
void ReceivedDataObject::takeFrames(const std::string& from, std::size_t minimumLength, Deliver deliver) {
  // A nested call for the same device, made from inside deliver, returns at once and the outer
  // loop carries on.
  if (busy_.contains(from)) return;
  busy_.insert(from);
  // Handing a frame up may send, disconnect the device or append to its buffer: look the buffer up anew
  // for every frame.
  while (auto frame = takeFrame(from, minimumLength)) deliver(*frame);
  busy_.erase(from);
  auto found = BufList_.find(from);
  // An emptied buffer is erased; one holding a partial frame stays for the next bytes.
  if (found != BufList_.end() && found->second.empty()) BufList_.erase(found);
}

void ReceivedDataObject::findRightCommandFrom(const std::string& from, const std::string& protocol) {
  // P930 is not parsed: the whole buffer goes up as one message and is removed, and with nothing
  // buffered nothing is delivered.
  if (ProductTypeTable::indexOf(protocol) == kProtocolP930) {
    auto found = BufList_.find(from);
    if (found == BufList_.end()) return;
    platform::Data everything = std::move(found->second);
    BufList_.erase(found);
    deliver(everything, from, protocol);
    return;
  }
  takeFrames(from, kMinimumAccessoryLength,
             [&](const platform::Data& frame) { applyAccessoryRule(frame, from, protocol); });
}

void ReceivedDataObject::findRightCommandFrom(const std::string& from, const std::string& chracteristic,
                                              const std::string& protocol) {
  takeFrames(from, kMinimumBluetoothLength, [&](const platform::Data& frame) {
    // No repeat filtering on Bluetooth LE; with the delegate gone the frame is still taken out and
    // dropped.
    if (auto delegate = delegate_.lock()) delegate->runCommand(frame, from, chracteristic, protocol);
  });
}

void ReceivedDataObject::applyAccessoryRule(const platform::Data& frame, const std::string& from,
                                            const std::string& protocol) {
  // Frames here are at least 6 bytes, so these bytes always exist.
  const std::uint8_t number = frame[3];
  const std::uint8_t command = frame[5];
  auto delegate = delegate_.lock();
  switch (ProductTypeTable::indexOf(protocol)) {
    case kProtocolBPV20: {
      bool repeatsAllowed = false;
      platform::Value device = delegate ? delegate->getSelDeviceFrom(from) : platform::Value();
      if (device.isDictionary()) {
        // The revision is kept from the last BPV20 lookup; without a device dictionary the rule
        // falls back to dropping repeats.
        firmwareRevision_ = device[kFirmwareVersionKey].stringValue();
        repeatsAllowed = firmwareRevision_ == kFirmwareWithRepeatedMeasurementFrames &&
                         (command == 0x36 || command == 0x38 || command == 0x3B);
      }
      if (repeatsAllowed) {
        deliver(frame, from, protocol);
      } else {
        deliverIfNew(frame, number, from, protocol);
      }
      return;
    }
    case kProtocolSC221: {
      // SC221 keys repeats on byte 4 rather than byte 3, in the same per-device map the other
      // rules use.
      const std::uint8_t frameNumber = frame[4];
      auto kept = sendIndexDic_.find(from);
      if (kept == sendIndexDic_.end() || kept->second != frameNumber || number == 0x21 || number == 0x28) {
        sendIndexDic_[from] = frameNumber;
        deliver(frame, from, protocol);
      } else if (delegate) {
        // 8-bit sum of the three bytes after the length: frame number 0x10 gives 0xA6 + 0xFF +
        // 0x10 = 0x1B5, kept as 0xB5. The reply goes out unframed, because sendData passes SC221
        // payloads as is.
        std::uint8_t sum = static_cast<std::uint8_t>(0xA6 + 0xFF + frameNumber);
        delegate->sendData({0xB0, 0x03, 0xA6, 0xFF, frameNumber, sum}, from, protocol, false, 0, 0, true);
      }
      return;
    }
    case kProtocolBFSV01:
      // 0xFB and 0xFD are always delivered and reset the kept number.
      if (command == 0xFB || command == 0xFD) {
        sendIndexDic_[from] = number;
        deliver(frame, from, protocol);
      } else if (!deliverIfNew(frame, number, from, protocol) && (command == 0x34 || command == 0x38) &&
                 delegate) {
        delegate->sendData({0xA9, command}, from, protocol, false, 0, number, true);
      }
      return;
    default:
      break;
  }
  // BGV30 and BPV21 drop repeats of 0xFB and 0xFD only; other commands always go up without
  // updating the kept number.
  if (protocol == ProductTypeTable::protocolString(kProtocolBGV30) || protocol == kBPV21Protocol) {
    if (command == 0xFB || command == 0xFD) {
      deliverIfNew(frame, number, from, protocol);
    } else {
      deliver(frame, from, protocol);
    }
    return;
  }
  deliverIfNew(frame, number, from, protocol);
}

bool ReceivedDataObject::deliverIfNew(const platform::Data& frame, std::uint8_t number,
                                      const std::string& from, const std::string& protocol) {
  auto kept = sendIndexDic_.find(from);
  // Only the last number is kept, so 5, 5 delivers once while 5, 7, 5 delivers all three.
  if (kept != sendIndexDic_.end() && kept->second == number) return false;
  sendIndexDic_[from] = number;
  deliver(frame, from, protocol);
  return true;
}

void ReceivedDataObject::deliver(const platform::Data& message, const std::string& from,
                                 const std::string& protocol) {
  if (auto delegate = delegate_.lock()) delegate->runCommand(message, from, protocol);
}

// busy_ and firmwareRevision_ are left as they are.
void ReceivedDataObject::forgetDevice(const std::string& deviceID) {
  BufList_.erase(deviceID);
  sendIndexDic_.erase(deviceID);
}
