/*
 * Subscribes to named notifications and appends each, stamped with virtual time, to a shared log
 * that posted filters by name in arrival order.
 */
#include "tests/device/support/RecordedNotifications.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace devicetest {

double RecordedNotifications::now() const {
  return platform::RunLoop::main().now();
}

void RecordedNotifications::record(const std::string& name) {
  // The observer captures its own shared_ptr, so the log outlives the fixture if the observer
  // does.
  auto log = posted_;
  platform::NotificationCenter::defaultCenter().addObserver(
      &observerTag_, name, [log](const platform::Notification& n) {
        log->push_back(Posted{platform::RunLoop::main().now(), n.name, n.object, n.userInfo});
      });
}

std::vector<Posted> RecordedNotifications::posted(const std::string& name) const {
  std::vector<Posted> found;
  for (const Posted& p : *posted_) {
    if (p.name == name) found.push_back(p);
  }
  return found;
}

}  // namespace devicetest
