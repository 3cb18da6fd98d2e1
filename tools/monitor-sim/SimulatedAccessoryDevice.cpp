/*
 * Connects a SimulatedDevice to the simulated accessory registry. make wires the device's output
 * to the open session channel and its disconnect to unplug. plugIn registers the accessory, and
 * sessionOpened takes each channel the phone opens and feeds the phone's bytes into the device.
 * Objects must come from make, because plugIn uses shared_from_this and every callback holds only
 * a weak pointer.
 */
#include "tools/monitor-sim/SimulatedAccessoryDevice.h"

#include "platform/accessory/SimulatedAccessories.h"
#include "platform/foundation/RunLoop.h"

namespace monitorsim {
namespace {

DeviceSettings onAccessoryLink(DeviceSettings settings) {
  settings.link = Link::Accessory;
  return settings;
}

}  // namespace

std::shared_ptr<SimulatedAccessoryDevice> SimulatedAccessoryDevice::make(accessory::AccessoryInfo info,
                                                                         DeviceSettings settings) {
  std::shared_ptr<SimulatedAccessoryDevice> accessoryDevice(
      new SimulatedAccessoryDevice(std::move(info), std::move(settings)));
  std::weak_ptr<SimulatedAccessoryDevice> weak = accessoryDevice;
  accessoryDevice->device_.setOutput([weak](const platform::Data& bytes) {
    auto self = weak.lock();
    // Frames the device emits while no session is open, or after the channel has closed, are
    // dropped.
    if (self && self->hasOpenSession()) self->channel_->sendToPhone(bytes);
  });
  accessoryDevice->device_.setDisconnectHandler([weak] {
    // Not inside the device's own handling of a frame.
    platform::dispatchMain([weak] {
      // The weak lock skips the unplug if the object is gone by the time the posted task runs.
      if (auto self = weak.lock()) self->unplug();
    });
  });
  return accessoryDevice;
}

SimulatedAccessoryDevice::SimulatedAccessoryDevice(accessory::AccessoryInfo info, DeviceSettings settings)
    : info_(std::move(info)), device_(onAccessoryLink(std::move(settings))) {}

int SimulatedAccessoryDevice::plugIn(std::size_t window) {
  connectionID_ =
      accessory::SimulatedAccessories::shared().connect(info_, shared_from_this(), window)->connectionID();
  return connectionID_;
}

void SimulatedAccessoryDevice::unplug() {
  // A connection ID of 0 means not plugged in, so a second unplug does nothing. The ID is cleared
  // before the registry call so the object already reads as unplugged during that call.
  if (connectionID_ == 0) return;
  const int connectionID = connectionID_;
  connectionID_ = 0;
  accessory::SimulatedAccessories::shared().disconnect(connectionID);
  channel_.reset();
}

void SimulatedAccessoryDevice::setReading(bool reading) {
  reading_ = reading;
  if (channel_) channel_->setDeviceReading(reading);
}

bool SimulatedAccessoryDevice::sessionOpened(const std::string& protocolString,
                                             std::shared_ptr<accessory::SessionChannel> channel) {
  // A refused session leaves the earlier channel and the protocol list untouched.
  if (refusesSessions_) return false;
  sessionProtocols_.push_back(protocolString);
  channel_ = std::move(channel);
  // A reading flag set before this session carries over to the new channel.
  channel_->setDeviceReading(reading_);
  std::weak_ptr<SimulatedAccessoryDevice> weak = weak_from_this();
  channel_->setDeviceReceiver(
      [weak](const platform::Data& bytes) {
        auto self = weak.lock();
        if (!self) return;
        // Bytes are logged before the device parses them, so bytes the frame reader drops are
        // still recorded.
        self->bytesFromPhone_.push_back({platform::RunLoop::main().now(), bytes});
        self->device_.receive(bytes);
      },
      nullptr);
  return true;
}

}  // namespace monitorsim
