#pragma once
// Named notifications with a user-info dictionary, delivered synchronously on the posting thread to the
// observers of that name (from any sender or from one object). Observers may remove themselves or others
// while a notification is being delivered.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
  std::string name;
  const void* object = nullptr;
  Value userInfo;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;
  using ObserverId = std::uint64_t;

  static NotificationCenter& defaultCenter();

  // `observer` identifies the registration for removal; `sender`, when set, filters by posting object; the
  // handler stops being called once `owner` is gone.
  ObserverId addObserver(const void* observer, std::string name, Handler handler,
                         const void* sender = nullptr, std::optional<Liveness> owner = std::nullopt);
  void post(const std::string& name, const void* sender = nullptr, Value userInfo = {});
  void post(const Notification& notification);

  void removeObserver(const void* observer);
  void removeObserver(const void* observer, const std::string& name);
  void removeObserverId(ObserverId id);
  void removeAll();
  std::size_t observerCount(const std::string& name) const;

 private:
  struct Registration {
    ObserverId id;
    const void* observer;
    std::string name;
    const void* sender;
    std::shared_ptr<Handler> handler;
    std::optional<Liveness> owner;
  };
  bool isRegistered(ObserverId id) const;

  mutable std::recursive_mutex mutex_;
  std::vector<Registration> registrations_;
  ObserverId nextId_ = 1;
};

}  // namespace platform
