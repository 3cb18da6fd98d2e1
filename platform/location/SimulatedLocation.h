#pragma once
// The world the location stand-in reports: whether location services are on, the application's
// authorisation and how a request for it is answered, the phone's position (a change reaches every manager
// that is updating), failures, and the places reverse geocoding finds. Tests and the demo script it; a
// process reset brings back services on, an undetermined authorisation that is granted when asked, and no
// position yet. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/Location.h"

namespace location {

class LocationManager;

class SimulatedLocation {
 public:
  static SimulatedLocation& shared();

  void setServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }
  bool servicesEnabled() const { return servicesEnabled_; }
  void setAuthorizationStatus(AuthorizationStatus status);
  AuthorizationStatus authorizationStatus() const { return status_; }
  // How the person answers a request while the status is undetermined.
  void setAnswerToAuthorizationRequest(AuthorizationStatus answer) { answer_ = answer; }
  int authorizationRequests() const { return requests_; }

  // The phone is now at `fix`: every updating manager gets it on the main queue.
  void moveTo(const Location& fix);
  const std::optional<Location>& position() const { return position_; }
  // Updating managers fail with `error`, now and at every start, until cleared with nullopt.
  void failUpdates(std::optional<std::string> error);

  void setPlacemarks(std::vector<Placemark> placemarks) { placemarks_ = std::move(placemarks); }
  const std::vector<Placemark>& placemarks() const { return placemarks_; }
  void failGeocoding(std::optional<std::string> error) { geocodingError_ = std::move(error); }
  const std::optional<std::string>& geocodingError() const { return geocodingError_; }

  // Used by LocationManager.
  void managerStarted(const std::shared_ptr<LocationManager>& manager);
  void managerStopped(const LocationManager* manager);
  void authorizationRequested(const std::shared_ptr<LocationManager>& manager);

 private:
  std::vector<std::shared_ptr<LocationManager>> updatingManagers();

  bool servicesEnabled_ = true;
  AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
  AuthorizationStatus answer_ = AuthorizationStatus::AuthorizedWhenInUse;
  int requests_ = 0;
  std::optional<Location> position_;
  std::optional<std::string> updateError_;
  std::vector<Placemark> placemarks_;
  std::optional<std::string> geocodingError_;
  std::vector<std::weak_ptr<LocationManager>> updating_;
};

}  // namespace location
