/*
 * Opens a session only after checking that the accessory is connected and offers the protocol,
 * then asks the simulated hardware for a channel. The constructor wires the channel's phone-side
 * changes to both streams. The destructor unhooks that listener and closes the channel, which
 * tells the accessory.
 */
#include "platform/accessory/Session.h"

#include <algorithm>

#include "platform/accessory/SimulatedAccessories.h"

namespace accessory {

std::shared_ptr<Session> Session::make(const std::shared_ptr<Accessory>& accessory,
                                       const std::string& protocolString) {
  if (!accessory || !accessory->isConnected()) return nullptr;
  const auto& offered = accessory->protocolStrings();
  if (std::find(offered.begin(), offered.end(), protocolString) == offered.end()) return nullptr;
  std::shared_ptr<SessionChannel> channel =
      SimulatedAccessories::shared().openChannel(*accessory, protocolString);
  if (!channel) return nullptr;
  // The constructor is private, so make_shared cannot reach it here.
  return std::shared_ptr<Session>(new Session(accessory, protocolString, std::move(channel)));
}

Session::Session(const std::shared_ptr<Accessory>& accessory, std::string protocolString,
                 std::shared_ptr<SessionChannel> channel)
    : accessory_(accessory),
      protocolString_(std::move(protocolString)),
      channel_(std::move(channel)),
      inputStream_(std::make_shared<InputStream>(channel_)),
      outputStream_(std::make_shared<OutputStream>(channel_)) {
  // Weak captures avoid a cycle: the streams hold the channel, and the channel holds this
  // listener.
  std::weak_ptr<InputStream> input = inputStream_;
  std::weak_ptr<OutputStream> output = outputStream_;
  channel_->setPhoneListener([input, output](ChannelChange change) {
    if (auto stream = input.lock()) stream->channelChanged(change);
    if (auto stream = output.lock()) stream->channelChanged(change);
  });
}

Session::~Session() {
  channel_->setPhoneListener(nullptr);
  channel_->close();
}

}  // namespace accessory
