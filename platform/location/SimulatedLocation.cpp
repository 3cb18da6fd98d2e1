#include "platform/location/SimulatedLocation.h"

#include <algorithm>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/location/LocationManager.h"

namespace location {

SimulatedLocation& SimulatedLocation::shared() {
  static platform::ProcessValue<SimulatedLocation> shared;
  return shared.get();
}

std::vector<std::shared_ptr<LocationManager>> SimulatedLocation::updatingManagers() {
  std::vector<std::shared_ptr<LocationManager>> managers;
  for (const auto& weak : updating_) {
    if (auto manager = weak.lock()) managers.push_back(manager);
  }
  return managers;
}

void SimulatedLocation::setAuthorizationStatus(AuthorizationStatus status) {
  status_ = status;
}

void SimulatedLocation::authorizationRequested(const std::shared_ptr<LocationManager>& manager) {
  ++requests_;
  if (status_ != AuthorizationStatus::NotDetermined) return;
  status_ = answer_;
  platform::dispatchMain([weak = std::weak_ptr<LocationManager>(manager), status = status_] {
    if (auto asking = weak.lock()) asking->authorizationChanged(status);
  });
}

void SimulatedLocation::moveTo(const Location& fix) {
  position_ = fix;
  for (const auto& manager : updatingManagers()) {
    platform::dispatchMain([weak = std::weak_ptr<LocationManager>(manager), fix] {
      if (auto updating = weak.lock()) updating->deliver(fix);
    });
  }
}

void SimulatedLocation::failUpdates(std::optional<std::string> error) {
  updateError_ = std::move(error);
  if (!updateError_) return;
  for (const auto& manager : updatingManagers()) {
    platform::dispatchMain([weak = std::weak_ptr<LocationManager>(manager), error = *updateError_] {
      if (auto updating = weak.lock()) updating->fail(error);
    });
  }
}

void SimulatedLocation::managerStarted(const std::shared_ptr<LocationManager>& manager) {
  managerStopped(manager.get());
  updating_.push_back(manager);
  // A fix needs a position, the service on and the application allowed.
  bool allowed = servicesEnabled_ && (status_ == AuthorizationStatus::AuthorizedAlways ||
                                      status_ == AuthorizationStatus::AuthorizedWhenInUse);
  platform::dispatchMain(
      [weak = std::weak_ptr<LocationManager>(manager), allowed, error = updateError_, fix = position_] {
        auto updating = weak.lock();
        if (!updating) return;
        if (!allowed) {
          updating->fail("location not allowed");
        } else if (error) {
          updating->fail(*error);
        } else if (fix) {
          updating->deliver(*fix);
        }
      });
}

void SimulatedLocation::managerStopped(const LocationManager* manager) {
  std::erase_if(updating_, [manager](const std::weak_ptr<LocationManager>& weak) {
    auto held = weak.lock();
    return !held || held.get() == manager;
  });
}

}  // namespace location
