/*
 * Answers reverse geocoding from the simulated world's placemarks or its configured error, always
 * through the main queue.
 */
#include "platform/location/Geocoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/location/SimulatedLocation.h"

namespace location {

void Geocoder::reverseGeocodeLocation(const Location& /*place*/, Completion completion) {
  const SimulatedLocation& world = SimulatedLocation::shared();
  std::vector<Placemark> found = world.geocodingError() ? std::vector<Placemark>{} : world.placemarks();
  std::optional<std::string> error = world.geocodingError();
  // An empty result with no configured error is still reported as a failure, so the completion
  // always gets either placemarks or an error.
  if (!error && found.empty()) error = "no place found";
  platform::dispatchMain([completion = std::move(completion), found = std::move(found), error] {
    if (completion) completion(found, error);
  });
}

}  // namespace location
