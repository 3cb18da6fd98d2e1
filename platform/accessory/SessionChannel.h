#pragma once
// The bytes of one accessory session between the phone's streams and the accessory. The phone writes into a
// window of limited size that the accessory empties as it reads; what the accessory sends waits until the
// phone reads it. Either side may close the channel. Every change reaches the other side on the main run
// loop, never inside the call that made it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace accessory {

enum class ChannelChange { BytesToRead, RoomToWrite, Closed };

class SessionChannel : public std::enable_shared_from_this<SessionChannel> {
 public:
  static constexpr std::size_t kDefaultWindow = 4096;

  explicit SessionChannel(std::size_t window = kDefaultWindow) : window_(window) {}

  // --- The phone's side (the session's streams).
  std::size_t space() const;
  // Takes as many bytes as the window has room for; answers how many.
  std::size_t write(const std::uint8_t* bytes, std::size_t length);
  std::size_t available() const { return toPhone_.size(); }
  std::size_t read(std::uint8_t* into, std::size_t capacity);
  void setPhoneListener(std::function<void(ChannelChange)> listener) { phoneListener_ = std::move(listener); }

  // --- The accessory's side.
  void setDeviceReceiver(std::function<void(const platform::Data&)> received, std::function<void()> closed);
  // An accessory that stops reading lets the window fill; reading again empties it.
  void setDeviceReading(bool reading);
  void sendToPhone(const platform::Data& bytes);

  void close();
  bool isClosed() const { return closed_; }

 private:
  void scheduleDeliveryToDevice();
  void deliverToDevice();
  void tellPhone(ChannelChange change);

  std::size_t window_;
  platform::Data toDevice_;
  platform::Data toPhone_;
  bool deviceReading_ = true;
  bool deliveryScheduled_ = false;
  bool closed_ = false;
  std::function<void(ChannelChange)> phoneListener_;
  std::function<void(const platform::Data&)> deviceReceived_;
  std::function<void()> deviceClosed_;
};

}  // namespace accessory
