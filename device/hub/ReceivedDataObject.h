#pragma once
// The receive buffers: bytes from each device are gathered per device ID, whole frames are cut out by the
// 0xA0 header, the length byte and the checksum, and handed to the hub; on accessory and Wi-Fi links the
// per-protocol rules drop repeated frames and answer some of them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "device/hub/CommandDelegate.h"
#include "platform/foundation/Value.h"

class ReceivedDataObject {
 public:
  void setDelegate(std::weak_ptr<CommandDelegate> delegate) { delegate_ = std::move(delegate); }

  void addBufData(const platform::Data& data, const std::string& from);
  // Accessory and Wi-Fi: frames by the rule of their protocol, to runCommand(message, from, protocol).
  void findRightCommandFrom(const std::string& from, const std::string& protocol);
  // Bluetooth LE: every good frame, to runCommand(message, from, chracteristic, protocol).
  void findRightCommandFrom(const std::string& from, const std::string& chracteristic,
                            const std::string& protocol);

  // A copy without the leading bytes before the first 0xA0 (one byte is always kept).
  static platform::Data cleanWrongData(const platform::Data& data);
  // The length byte when there are more than 2 bytes, else 0.
  static std::uint8_t findHead(const platform::Data& data);
  // Checksum of a whole frame: the 8-bit sum of bytes 2 up to the byte before the last.
  static std::uint8_t check(const platform::Data& frame);

  // Forgets everything kept for a device that went away.
  void forgetDevice(const std::string& deviceID);
  const std::string& firmwareRevision() const { return firmwareRevision_; }

 private:
  // Takes the next good frame out of the device's buffer; nothing when the buffer holds no whole frame yet.
  std::optional<platform::Data> takeFrame(const std::string& from, std::size_t minimumLength);
  template <typename Deliver>
  void takeFrames(const std::string& from, std::size_t minimumLength, Deliver deliver);
  void applyAccessoryRule(const platform::Data& frame, const std::string& from, const std::string& protocol);
  // Delivers unless the frame repeats the number last kept for the device; answers whether it delivered.
  bool deliverIfNew(const platform::Data& frame, std::uint8_t number, const std::string& from,
                    const std::string& protocol);
  void deliver(const platform::Data& message, const std::string& from, const std::string& protocol);

  std::map<std::string, platform::Data, std::less<>> BufList_;
  std::map<std::string, std::uint8_t, std::less<>> sendIndexDic_;
  std::string firmwareRevision_;
  std::weak_ptr<CommandDelegate> delegate_;
  // Devices whose buffer is being taken apart; bytes arriving meanwhile are picked up by that pass.
  std::set<std::string, std::less<>> busy_;
};
