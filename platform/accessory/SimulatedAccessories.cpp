/*
 * Stands in for accessory hardware. connect records an endpoint and window under a new connection
 * ID and tells the manager. openChannel asks the endpoint to accept each session and keeps a weak
 * reference to its channel. disconnect closes those channels, then the manager announces the loss.
 */
#include "platform/accessory/SimulatedAccessories.h"

#include "platform/accessory/AccessoryManager.h"
#include "platform/foundation/ProcessValue.h"

namespace accessory {

SimulatedAccessories& SimulatedAccessories::shared() {
  static platform::ProcessValue<SimulatedAccessories> accessories;
  return accessories.get();
}

std::shared_ptr<Accessory> SimulatedAccessories::connect(AccessoryInfo info,
                                                         std::shared_ptr<AccessoryEndpoint> endpoint,
                                                         std::size_t window) {
  // IDs start at 1 and only increase, so none is reused while the process runs.
  const int connectionID = nextConnectionID_++;
  attached_[connectionID] = Attached{std::move(endpoint), window, {}};
  auto accessory = std::make_shared<Accessory>(connectionID, std::move(info));
  AccessoryManager::sharedAccessoryManager().accessoryDidConnect(accessory);
  return accessory;
}

void SimulatedAccessories::disconnect(int connectionID) {
  auto found = attached_.find(connectionID);
  if (found == attached_.end()) return;
  // The accessory's entry is erased before its channels close, so openChannel refuses new sessions
  // from then on.
  std::vector<std::weak_ptr<SessionChannel>> channels = std::move(found->second.channels);
  attached_.erase(found);
  for (const auto& weak : channels) {
    if (auto channel = weak.lock()) channel->close();
  }
  AccessoryManager::sharedAccessoryManager().accessoryDidDisconnect(connectionID);
}

std::shared_ptr<SessionChannel> SimulatedAccessories::openChannel(const Accessory& accessory,
                                                                  const std::string& protocolString) {
  auto found = attached_.find(accessory.connectionID());
  // An accessory connected without an endpoint refuses every session.
  if (found == attached_.end() || !found->second.endpoint) return nullptr;
  auto channel = std::make_shared<SessionChannel>(found->second.window);
  std::shared_ptr<AccessoryEndpoint> endpoint = found->second.endpoint;
  if (!endpoint->sessionOpened(protocolString, channel)) return nullptr;
  // The endpoint may have connected or dropped accessories meanwhile.
  found = attached_.find(accessory.connectionID());
  if (found == attached_.end()) return nullptr;
  // Expired channels are pruned on each open, so the list stays bounded by the live sessions.
  std::erase_if(found->second.channels, [](const auto& weak) { return weak.expired(); });
  found->second.channels.push_back(channel);
  return channel;
}

}  // namespace accessory
