#pragma once
// Values of the location service: a coordinate in degrees, a position fix, the authorisation states, and a
// place found by reverse geocoding.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace location {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Coordinate&) const = default;
};

struct Location {
  Coordinate coordinate;
  double altitude = 0;
  double horizontalAccuracy = 0;
  double verticalAccuracy = 0;
  double course = -1;
  double speed = -1;
  platform::Date timestamp;
};

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

// The best accuracy the service offers.
inline constexpr double kLocationAccuracyBest = -1;

struct Placemark {
  std::optional<std::string> locality;
  std::optional<std::string> name;
};

}  // namespace location
