/*
 * Buffers bytes both ways for one session: phone writes go into toDevice_ up to window_ bytes, and
 * what the accessory sends piles up in toPhone_ until read. Deliveries and notices are posted to
 * the main run loop through weak self-references, so a channel released meanwhile is skipped.
 */
#include "platform/accessory/SessionChannel.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace accessory {

std::size_t SessionChannel::space() const {
  // The room left in the window: 4096 with 1000 bytes pending gives 3096, and a closed channel
  // reports 0, so writes take nothing.
  return closed_ ? 0 : window_ - std::min(window_, toDevice_.size());
}

std::size_t SessionChannel::write(const std::uint8_t* bytes, std::size_t length) {
  const std::size_t taken = std::min(length, space());
  toDevice_.insert(toDevice_.end(), bytes, bytes + taken);
  if (taken > 0) scheduleDeliveryToDevice();
  return taken;
}

std::size_t SessionChannel::read(std::uint8_t* into, std::size_t capacity) {
  const std::size_t count = std::min(capacity, toPhone_.size());
  std::copy_n(toPhone_.begin(), count, into);
  toPhone_.erase(toPhone_.begin(), toPhone_.begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

void SessionChannel::setDeviceReceiver(std::function<void(const platform::Data&)> received,
                                       std::function<void()> closed) {
  deviceReceived_ = std::move(received);
  deviceClosed_ = std::move(closed);
}

void SessionChannel::setDeviceReading(bool reading) {
  deviceReading_ = reading;
  // Resuming with bytes already waiting schedules their delivery, since no new write may come to
  // trigger it.
  if (reading && !toDevice_.empty()) scheduleDeliveryToDevice();
}

void SessionChannel::sendToPhone(const platform::Data& bytes) {
  if (closed_ || bytes.empty()) return;
  toPhone_.insert(toPhone_.end(), bytes.begin(), bytes.end());
  tellPhone(ChannelChange::BytesToRead);
}

void SessionChannel::close() {
  if (closed_) return;
  closed_ = true;
  toDevice_.clear();
  tellPhone(ChannelChange::Closed);
  std::weak_ptr<SessionChannel> weak = weak_from_this();
  platform::dispatchMain([weak] {
    auto self = weak.lock();
    if (self && self->deviceClosed_) self->deviceClosed_();
  });
}

void SessionChannel::scheduleDeliveryToDevice() {
  // At most one delivery is pending at a time; deliverToDevice clears the flag and hands over
  // everything buffered in one piece.
  if (deliveryScheduled_) return;
  deliveryScheduled_ = true;
  std::weak_ptr<SessionChannel> weak = weak_from_this();
  platform::dispatchMain([weak] {
    if (auto self = weak.lock()) self->deliverToDevice();
  });
}

void SessionChannel::deliverToDevice() {
  deliveryScheduled_ = false;
  if (closed_ || !deviceReading_ || toDevice_.empty()) return;
  // Clearing after the move leaves a definitely empty window, since a moved-from buffer's contents
  // are not guaranteed.
  platform::Data bytes = std::move(toDevice_);
  toDevice_.clear();
  tellPhone(ChannelChange::RoomToWrite);
  if (deviceReceived_) deviceReceived_(bytes);
}

void SessionChannel::tellPhone(ChannelChange change) {
  std::weak_ptr<SessionChannel> weak = weak_from_this();
  platform::dispatchMain([weak, change] {
    auto self = weak.lock();
    if (self && self->phoneListener_) self->phoneListener_(change);
  });
}

}  // namespace accessory
