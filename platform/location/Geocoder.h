#pragma once
// Reverse geocoding: the places at a position, answered on the main queue from the simulated world's places
// (or its error). Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/Location.h"

namespace location {

class Geocoder {
 public:
  using Completion =
      std::function<void(const std::vector<Placemark>& placemarks, const std::optional<std::string>& error)>;

  void reverseGeocodeLocation(const Location& place, Completion completion);
};

}  // namespace location
