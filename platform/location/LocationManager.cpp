/*
 * Delivers simulated position fixes and authorisation changes to a weakly held delegate. The
 * shared SimulatedLocation calls deliver and fail; the manager forwards them only between start
 * and stop.
 */
#include "platform/location/LocationManager.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/location/SimulatedLocation.h"

namespace location {

namespace {

constexpr double kEarthRadiusMetres = 6371000;

// Great-circle distance by the haversine formula on a sphere of kEarthRadiusMetres. For example,
// one degree of latitude gives about 111,195 m.
double metresBetween(const Coordinate& a, const Coordinate& b) {
  constexpr double kRadians = M_PI / 180;
  double dLat = (b.latitude - a.latitude) * kRadians, dLon = (b.longitude - a.longitude) * kRadians;
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * kRadians) *
                                                           std::cos(b.latitude * kRadians) *
                                                           std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push the square root just above 1, which would make asin return NaN; the clamp
  // prevents this.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

std::shared_ptr<LocationManager> LocationManager::make() {
  // The object must be owned by a shared_ptr, because later calls rely on shared_from_this and
  // weak_from_this.
  return std::shared_ptr<LocationManager>(new LocationManager());
}

LocationManager::~LocationManager() {
  SimulatedLocation::shared().managerStopped(this);
}

bool LocationManager::locationServicesEnabled() {
  return SimulatedLocation::shared().servicesEnabled();
}

AuthorizationStatus LocationManager::authorizationStatus() {
  return SimulatedLocation::shared().authorizationStatus();
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
  delegate_ = std::move(delegate);
  // The current status is reported later on the main queue. The weak pointer means a manager
  // destroyed before then gets no call.
  platform::dispatchMain([weak = weak_from_this()] {
    if (auto manager = weak.lock()) manager->authorizationChanged(authorizationStatus());
  });
}

void LocationManager::requestWhenInUseAuthorization() {
  SimulatedLocation::shared().authorizationRequested(shared_from_this());
}

void LocationManager::startUpdatingLocation() {
  updating_ = true;
  SimulatedLocation::shared().managerStarted(shared_from_this());
}

void LocationManager::stopUpdatingLocation() {
  updating_ = false;
  SimulatedLocation::shared().managerStopped(this);
}

// A fix closer than distanceFilter_ metres to the last delivered fix is dropped, and
// lastDelivered_ stays put. For example, with a 50 m filter, two steps of 30 m each are dropped
// until a fix is 50 m from the last delivered one. The first fix gets a default Location as
// previous.
void LocationManager::deliver(const Location& fix) {
  if (!updating_) return;
  if (lastDelivered_ && distanceFilter_ > 0 &&
      metresBetween(lastDelivered_->coordinate, fix.coordinate) < distanceFilter_)
    return;
  Location previous = lastDelivered_.value_or(Location{});
  lastDelivered_ = fix;
  if (auto answer = delegate()) answer->locationManagerDidUpdateToLocation(*this, fix, previous);
}

void LocationManager::fail(const std::string& error) {
  if (!updating_) return;
  if (auto answer = delegate()) answer->locationManagerDidFailWithError(*this, error);
}

void LocationManager::authorizationChanged(AuthorizationStatus status) {
  if (auto answer = delegate()) answer->locationManagerDidChangeAuthorizationStatus(*this, status);
}

}  // namespace location
