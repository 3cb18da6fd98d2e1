/*
 * Keeps the connected list plus a map from connection ID to weak references, so a notification
 * that carries only an ID can be turned back into the accessory while anyone holds it. The backend
 * calls accessoryDidConnect and accessoryDidDisconnect; each updates the lists, then posts through
 * announce, which stays silent until registerForLocalNotifications.
 */
#include "platform/accessory/AccessoryManager.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"

namespace accessory {

AccessoryManager& AccessoryManager::sharedAccessoryManager() {
  static platform::ProcessValue<AccessoryManager> manager;
  return manager.get();
}

std::shared_ptr<Accessory> AccessoryManager::accessoryFromUserInfo(const platform::Value& userInfo) const {
  // The userInfo carries only the integer connection ID; a missing or non-integer entry yields
  // null.
  const platform::Value id = userInfo[kAccessoryKey];
  if (!id.isInteger()) return nullptr;
  auto found = known_.find(id.intValue());
  return found == known_.end() ? nullptr : found->second.lock();
}

void AccessoryManager::accessoryDidConnect(const std::shared_ptr<Accessory>& accessory) {
  // Prunes entries whose accessory nothing holds any more before adding the new one, so the map
  // does not grow with every connect.
  std::erase_if(known_, [](const auto& entry) { return entry.second.expired(); });
  connected_.push_back(accessory);
  known_[accessory->connectionID()] = accessory;
  announce(kAccessoryDidConnectNotification, *accessory);
}

void AccessoryManager::accessoryDidDisconnect(int connectionID) {
  auto found = std::find_if(connected_.begin(), connected_.end(),
                            [&](const auto& accessory) { return accessory->connectionID() == connectionID; });
  // An unknown or already removed ID is ignored, so a repeated disconnect posts nothing.
  if (found == connected_.end()) return;
  // Held here until everyone has heard of it.
  std::shared_ptr<Accessory> gone = *found;
  connected_.erase(found);
  // Marked before the announcement, so listeners already see isConnected() answer false.
  gone->markDisconnected();
  announce(kAccessoryDidDisconnectNotification, *gone);
}

void AccessoryManager::announce(const char* name, const Accessory& accessory) {
  if (!notifying_) return;
  platform::NotificationCenter::defaultCenter().post(
      name, this, platform::Value::makeDictionary({{kAccessoryKey, accessory.connectionID()}}));
}

}  // namespace accessory
