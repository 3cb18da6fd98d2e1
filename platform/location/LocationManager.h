#pragma once
// A location manager: started, it hands its delegate every position fix on the main queue until stopped;
// a failure reaches the delegate as an error text. The positions come from the simulated world
// (SimulatedLocation). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/location/Location.h"

namespace location {

class LocationManager;

class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;
  virtual void locationManagerDidUpdateToLocation(LocationManager& /*manager*/,
                                                  const Location& /*newLocation*/,
                                                  const Location& /*oldLocation*/) {}
  virtual void locationManagerDidFailWithError(LocationManager& /*manager*/, const std::string& /*error*/) {}
  virtual void locationManagerDidChangeAuthorizationStatus(LocationManager& /*manager*/,
                                                           AuthorizationStatus /*status*/) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
 public:
  static std::shared_ptr<LocationManager> make();
  ~LocationManager();

  static bool locationServicesEnabled();
  static AuthorizationStatus authorizationStatus();

  // As the system does for a new manager, the delegate then hears the current authorization status once,
  // on the main queue.
  void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);
  void setDesiredAccuracy(double accuracy) { desiredAccuracy_ = accuracy; }
  double desiredAccuracy() const { return desiredAccuracy_; }
  // Metres a fix must move from the last one before it is handed over again; 0 hands over every fix.
  void setDistanceFilter(double metres) { distanceFilter_ = metres; }
  double distanceFilter() const { return distanceFilter_; }

  // While the status is undetermined, the person is asked; the answer reaches the delegate.
  void requestWhenInUseAuthorization();
  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }

  // Used by the simulated world.
  void deliver(const Location& fix);
  void fail(const std::string& error);
  void authorizationChanged(AuthorizationStatus status);

 private:
  LocationManager() = default;
  std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }

  std::weak_ptr<LocationManagerDelegate> delegate_;
  double desiredAccuracy_ = kLocationAccuracyBest;
  double distanceFilter_ = 0;
  bool updating_ = false;
  std::optional<Location> lastDelivered_;
};

}  // namespace location
