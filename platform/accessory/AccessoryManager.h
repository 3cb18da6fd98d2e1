#pragma once
// The phone's list of connected accessories. It announces accessories that connect and go (once asked to),
// and keeps each accessory object findable while anything still holds it.

#include <map>
#include <memory>
#include <vector>

#include "platform/accessory/Accessory.h"
#include "platform/accessory/AccessoryNotifications.h"
#include "platform/foundation/Value.h"

namespace accessory {

class AccessoryManager {
 public:
  static AccessoryManager& sharedAccessoryManager();

  // In the order they connected.
  const std::vector<std::shared_ptr<Accessory>>& connectedAccessories() const { return connected_; }
  void registerForLocalNotifications() { notifying_ = true; }
  void unregisterForLocalNotifications() { notifying_ = false; }
  // The accessory that a connect or disconnect notification names; null when it is no longer held.
  std::shared_ptr<Accessory> accessoryFromUserInfo(const platform::Value& userInfo) const;

  // The backend's side.
  void accessoryDidConnect(const std::shared_ptr<Accessory>& accessory);
  void accessoryDidDisconnect(int connectionID);

 private:
  void announce(const char* name, const Accessory& accessory);

  std::vector<std::shared_ptr<Accessory>> connected_;
  std::map<int, std::weak_ptr<Accessory>> known_;
  bool notifying_ = false;
};

}  // namespace accessory
