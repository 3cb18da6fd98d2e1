/*
 * Converts coordinates between WGS-84, GCJ-02 and BD-09 with closed-form formulas. For WGS-84 to
 * GCJ-02, latitude and longitude offsets are evaluated around a fixed centre and turned into
 * degrees by the meridian and parallel radii built from kA and kEE. The GCJ-02 and BD-09 pair uses
 * a small polar rotation and radial stretch. Each result copies the input location and replaces
 * only its coordinate.
 */
#include "store/location/LocationConversions.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kA = 6378245.0;
constexpr double kEE = 0.006693421622965943;
// Precomputed from kA and kEE, so changing either needs this recomputed too.
constexpr double kAOneMinusEE = 6335552.717000426;  // kA * (1 - kEE)
constexpr double kBaiduK = 52.35987755982988;       // kPi * 3000 / 180

bool outsideChina(double latitude, double longitude) {
  // A bounding-box test only; a point exactly on a bound counts as inside and is shifted.
  return longitude < 72.004 || longitude > 137.8347 || latitude < 0.8293 || latitude > 55.8271;
}

location::Location withCoordinate(location::Location place, double latitude, double longitude) {
  place.coordinate = {latitude, longitude};
  return place;
}

}  // namespace

location::Location locationMarsFromEarth(const location::Location& place) {
  double latitude = place.coordinate.latitude, longitude = place.coordinate.longitude;
  if (outsideChina(latitude, longitude)) return place;
  // Both series are evaluated at the offsets u and v from longitude 105 and latitude 35, not at
  // the raw coordinate.
  double u = longitude - 105, v = latitude - 35;
  double dLat = -100 + 2 * u + 3 * v + 0.2 * v * v + 0.1 * u * v + 0.2 * std::sqrt(std::fabs(u)) +
                (20 * std::sin(6 * u * kPi) + 20 * std::sin(2 * u * kPi)) * 2 / 3 +
                (20 * std::sin(v * kPi) + 40 * std::sin(v / 3 * kPi)) * 2 / 3 +
                (160 * std::sin(v / 12 * kPi) + 320 * std::sin(v * kPi / 30)) * 2 / 3;
  double dLon = 300 + u + 2 * v + 0.1 * u * u + 0.1 * u * v + 0.1 * std::sqrt(std::fabs(u)) +
                (20 * std::sin(6 * u * kPi) + 20 * std::sin(2 * u * kPi)) * 2 / 3 +
                (20 * std::sin(u * kPi) + 40 * std::sin(u / 3 * kPi)) * 2 / 3 +
                (150 * std::sin(u / 12 * kPi) + 300 * std::sin(u / 30 * kPi)) * 2 / 3;
  double radLat = latitude / 180 * kPi;
  double magic = 1 - kEE * std::sin(radLat) * std::sin(radLat);
  double sqrtMagic = std::sqrt(magic);
  // magic * sqrtMagic is magic to the power 1.5, giving the meridian radius; the longitude step
  // also divides by cos(latitude), so the same offset is more degrees toward the poles.
  dLat = dLat * 180 / (kAOneMinusEE / (magic * sqrtMagic) * kPi);
  dLon = dLon * 180 / (kA / sqrtMagic * std::cos(radLat) * kPi);
  return withCoordinate(place, latitude + dLat, longitude + dLon);
}

location::Location locationBaiduFromMars(const location::Location& place) {
  double u = place.coordinate.longitude, v = place.coordinate.latitude;
  // The radius grows by at most 0.00002 and the angle turns by at most 0.000003 radian; then the
  // result is shifted by 0.006 in latitude and 0.0065 in longitude.
  double z = std::sqrt(u * u + v * v) + 0.00002 * std::sin(v * kBaiduK);
  double theta = std::atan2(v, u) + 0.000003 * std::cos(u * kBaiduK);
  return withCoordinate(place, z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065);
}

location::Location locationMarsFromBaidu(const location::Location& place) {
  // The shift is undone first, and the perturbations are evaluated at the shifted point, so a
  // round trip through both functions is close to, but not exactly, the identity.
  double u = place.coordinate.longitude - 0.0065, v = place.coordinate.latitude - 0.006;
  double z = std::sqrt(u * u + v * v) - 0.00002 * std::sin(v * kBaiduK);
  double theta = std::atan2(v, u) - 0.000003 * std::cos(u * kBaiduK);
  return withCoordinate(place, z * std::sin(theta), z * std::cos(theta));
}

std::optional<location::Location> locationEarthFromMars(const location::Location&) {
  return std::nullopt;
}
