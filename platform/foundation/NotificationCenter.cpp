/*
 * Keeps every registration in one vector under a recursive mutex and delivers posts synchronously
 * on the posting thread. post() first prunes registrations whose owner has expired, then copies
 * the ids and handlers that match under the lock, and calls each handler outside it. Before each
 * call it checks again that the id is still registered. Handlers may therefore add or remove
 * observers, or post again, in the middle of a delivery without deadlocking or calling a removed
 * observer.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: singletons that outlive main() still remove their observers on the way out.
  static NotificationCenter* center = new NotificationCenter;
  return *center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const void* observer, std::string name,
                                                               Handler handler, const void* sender,
                                                               std::optional<Liveness> owner) {
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are never handed out twice, not even after removeAll(), so an old id
  // can never remove a newer registration.
  ObserverId id = nextId_++;
  // The handler sits behind a shared_ptr, so a delivery's snapshot stays callable even if its
  // registration is erased while that delivery is running.
  registrations_.push_back(Registration{id, observer, std::move(name), sender,
                                        std::make_shared<Handler>(std::move(handler)), std::move(owner)});
  return id;
}

void NotificationCenter::post(const std::string& name, const void* sender, Value userInfo) {
  post(Notification{name, sender, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::pair<ObserverId, std::shared_ptr<Handler>>> targets;
  {
    std::lock_guard lock(mutex_);
    // Expired owners are pruned only here; until the next post, observerCount() still counts their
    // registrations.
    std::erase_if(registrations_, [](const Registration& r) { return r.owner && r.owner->expired(); });
    for (const Registration& r : registrations_) {
      if (r.name != notification.name) continue;
      // A registration without a sender matches a post from any object. One with a sender matches
      // only that exact pointer: registered for &a, it skips a post from &b and from nullptr.
      if (r.sender && r.sender != notification.object) continue;
      targets.emplace_back(r.id, r.handler);
    }
  }
  for (auto& [id, handler] : targets) {
    // An observer removed by an earlier handler of this delivery is not called.
    if (!isRegistered(id)) continue;
    (*handler)(notification);
  }
}

bool NotificationCenter::isRegistered(ObserverId id) const {
  // Also rejects a registration whose owner expired after the snapshot was taken, so its handler
  // is not called later in the same delivery.
  std::lock_guard lock(mutex_);
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.id == id && !(r.owner && r.owner->expired()); });
}

void NotificationCenter::removeObserver(const void* observer) {
  std::lock_guard lock(mutex_);
  // Drops every registration made with this observer pointer under any name, including duplicates.
  std::erase_if(registrations_, [&](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  std::lock_guard lock(mutex_);
  std::erase_if(registrations_,
                [&](const Registration& r) { return r.observer == observer && r.name == name; });
}

void NotificationCenter::removeObserverId(ObserverId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(registrations_, [&](const Registration& r) { return r.id == id; });
}

void NotificationCenter::removeAll() {
  std::lock_guard lock(mutex_);
  registrations_.clear();
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  // Counts by name alone, whatever the sender filter and whether or not the owner is still alive.
  return std::count_if(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.name == name; });
}

}  // namespace platform
