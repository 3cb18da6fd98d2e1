/*
 * Keeps one process-wide location helper that restores its last coordinate, city and address from
 * the defaults, starts a fix on each request and answers the waiting blocks. A request stores its
 * block and calls startLocation, which builds a fresh location manager with this object as its
 * weak delegate. The first update is converted to GCJ-02, saved, handed to the coordinate block
 * and stops updates. The reverse geocoder's reply then saves the city and address and hands them
 * to the city and address blocks. Each block is cleared before it is called, so it runs at most
 * once per request.
 */
#include "store/location/CCLocationManager.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "store/location/LocationConversions.h"

namespace {

constexpr double kDistanceFilterMetres = 100;
constexpr double kAuthorizationRequestAbove = 8;

}  // namespace

std::shared_ptr<CCLocationManager> CCLocationManager::shareLocation() {
  static platform::ProcessValue<std::shared_ptr<CCLocationManager>> shared;
  // The instance is made on the first call and reused for as long as the stored pointer is
  // non-null.
  if (!shared.get()) shared.get() = std::make_shared<CCLocationManager>();
  return shared.get();
}

CCLocationManager::CCLocationManager() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The restored pair is narrowed to float, so lastCoordinate_ starts at float precision until the
  // first fix replaces it.
  longitude_ = static_cast<float>(defaults.number("CCLastLongitude"));
  latitude_ = static_cast<float>(defaults.number("CCLastLatitude"));
  lastCoordinate_ = {latitude_, longitude_};
  lastCity_ = defaults.string("CCLastCity");
  lastAddress_ = defaults.string("CCLastAddress");
}

void CCLocationManager::getLocationCoordinate(LocationBlock locationBlock) {
  locationBlock_ = std::move(locationBlock);
  startLocation();
}

void CCLocationManager::getLocationCoordinateWithAddress(LocationBlock locationBlock,
                                                         TextBlock addressBlock) {
  locationBlock_ = std::move(locationBlock);
  addressBlock_ = std::move(addressBlock);
  startLocation();
}

void CCLocationManager::getAddress(TextBlock addressBlock) {
  addressBlock_ = std::move(addressBlock);
  startLocation();
}

void CCLocationManager::getCity(TextBlock cityBlock) {
  cityBlock_ = std::move(cityBlock);
  startLocation();
}

bool CCLocationManager::checkLocationFlag() {
  return location::LocationManager::locationServicesEnabled() &&
         location::LocationManager::authorizationStatus() != location::AuthorizationStatus::Denied;
}

void CCLocationManager::startLocation() {
  if (!checkLocationFlag()) return;
  // A new manager replaces any earlier one, so a second request while a fix is pending restarts
  // the fix.
  manager_ = location::LocationManager::make();
  // weak_from_this is empty unless this object is owned by a shared_ptr, as the one from
  // shareLocation is.
  manager_->setDelegate(weak_from_this());
  manager_->setDesiredAccuracy(location::kLocationAccuracyBest);
  manager_->setDistanceFilter(kDistanceFilterMetres);
  // The when-in-use permission is asked for only when the system version number is above
  // kAuthorizationRequestAbove; otherwise updates start without asking.
  if (platform::DeviceFacts::current().systemVersionNumber() > kAuthorizationRequestAbove)
    manager_->requestWhenInUseAuthorization();
  manager_->startUpdatingLocation();
}

void CCLocationManager::stopLocation() {
  // On failure the manager is dropped, and the waiting blocks stay set for the next request.
  manager_.reset();
}

void CCLocationManager::locationManagerDidUpdateToLocation(location::LocationManager& manager,
                                                           const location::Location& newLocation,
                                                           const location::Location&) {
  location::Location converted = locationMarsFromEarth(newLocation);
  // The weak capture drops a reply that arrives after this object is gone; the error is ignored,
  // and geocoded decides from the placemark list alone.
  geocoder_.reverseGeocodeLocation(converted, [weak = weak_from_this()](const auto& placemarks, const auto&) {
    if (auto self = weak.lock()) self->geocoded(placemarks);
  });
  lastCoordinate_ = converted.coordinate;
  if (locationBlock_) {
    // The block is moved out and the member cleared before the call, so a block that makes a new
    // request from inside itself keeps the block it installs.
    LocationBlock block = std::move(locationBlock_);
    locationBlock_ = nullptr;
    block(lastCoordinate_);
  }
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set("CCLastLatitude", platform::Value(lastCoordinate_.latitude));
  defaults.set("CCLastLongitude", platform::Value(lastCoordinate_.longitude));
  // Updates stop after the first fix, so each request yields one coordinate; the manager stays in
  // manager_ until the next request or a failure.
  manager.stopUpdatingLocation();
}

void CCLocationManager::locationManagerDidFailWithError(location::LocationManager&, const std::string&) {
  stopLocation();
}

void CCLocationManager::geocoded(const std::vector<location::Placemark>& placemarks) {
  // An empty list keeps the previous city and address but still answers the waiting blocks with
  // them.
  if (!placemarks.empty()) {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    lastCity_ = placemarks.front().locality;
    lastAddress_ = placemarks.front().name;
    // A placemark without a locality or name stores a default Value under the key.
    defaults.set("CCLastCity", lastCity_ ? platform::Value(*lastCity_) : platform::Value());
    defaults.set("CCLastAddress", lastAddress_ ? platform::Value(*lastAddress_) : platform::Value());
  }
  if (cityBlock_) {
    TextBlock block = std::move(cityBlock_);
    cityBlock_ = nullptr;
    block(lastCity_);
  }
  if (addressBlock_) {
    TextBlock block = std::move(addressBlock_);
    addressBlock_ = nullptr;
    block(lastAddress_);
  }
}
