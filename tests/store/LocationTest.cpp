// Positions converted between the Chinese datums, and one fix with its city through the location service:
// blocks served once, a later block replacing one still waiting, failures and missing places.

#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/location/SimulatedLocation.h"
#include "store/location/CCLocationManager.h"
#include "store/location/LocationConversions.h"
#include "tests/support/TestEnvironment.h"

namespace {

using location::Location;

// Tests the datum conversions and CCLocationManager's city lookup against the simulated location
// service. at() builds a position with a fixed altitude and accuracy, so a conversion can be
// checked to pass those fields through unchanged. The conversion test checks known outputs, a
// round trip that comes back close but not equal, and positions that the first conversion leaves
// as they are. The city tests place the device and set its placemarks, then check which getCity
// blocks run and what the manager keeps in user defaults. They also check how denial and failed
// updates hold a block back.
Location at(double latitude, double longitude) {
  Location place;
  place.coordinate = {latitude, longitude};
  place.altitude = 43;
  place.horizontalAccuracy = 5;
  return place;
}

TEST(LocationConversionsTest, ChineseDatumsOfKnownPositions) {
  Location mars = locationMarsFromEarth(at(39.9, 116.4));
  EXPECT_NEAR(mars.coordinate.latitude, 39.901404, 5e-7);
  EXPECT_NEAR(mars.coordinate.longitude, 116.406243, 5e-7);
  EXPECT_EQ(mars.altitude, 43);
  EXPECT_EQ(mars.horizontalAccuracy, 5);
  Location baidu = locationBaiduFromMars(mars);
  EXPECT_NEAR(baidu.coordinate.latitude, 39.907734, 5e-7);
  EXPECT_NEAR(baidu.coordinate.longitude, 116.412628, 5e-7);
  Location back = locationMarsFromBaidu(baidu);
  // The way back is approximate: it lands within 2e-6 degrees but is not exactly equal.
  EXPECT_NEAR(back.coordinate.latitude, mars.coordinate.latitude, 2e-6);
  EXPECT_NEAR(back.coordinate.longitude, mars.coordinate.longitude, 2e-6);
  EXPECT_NE(back.coordinate, mars.coordinate);

  // The earth-to-mars conversion leaves these positions unchanged, but the next conversion still
  // shifts their latitude by about 0.006 degrees.
  for (Location outside : {at(35.0, 139.0), at(51.5, -0.12)}) {
    EXPECT_EQ(locationMarsFromEarth(outside).coordinate, outside.coordinate);
    EXPECT_NEAR(locationBaiduFromMars(outside).coordinate.latitude - outside.coordinate.latitude, 0.006,
                1e-3);
  }
  // locationEarthFromMars gives an empty result for this converted position.
  EXPECT_FALSE(locationEarthFromMars(mars));
}

class CityTest : public nxtest::TestEnvironment {
 protected:
  location::SimulatedLocation& world() { return location::SimulatedLocation::shared(); }
  // The standard defaults, where the manager keeps the last city, address and latitude.
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
};

TEST_F(CityTest, OneFixServesTheLatestBlockOnceAndKeepsThePlace) {
  auto manager = CCLocationManager::shareLocation();
  EXPECT_EQ(manager->latitude(), 0);
  EXPECT_FALSE(manager->lastCity());
  world().setPlacemarks({{"上海市", "人民广场"}});
  std::vector<std::string> heard;
  // Both blocks are given before any position arrives. The second replaces the first, which never
  // runs.
  manager->getCity([&](const auto& city) { heard.push_back("first " + city.value_or("-")); });
  manager->getCity([&](const auto& city) { heard.push_back("second " + city.value_or("-")); });
  world().moveTo(at(31.23, 121.47));
  runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"second 上海市"});
  // The city and address are kept under the CCLast keys, and the latitude kept is the converted
  // one, not the raw one.
  EXPECT_EQ(defaults.string("CCLastCity"), "上海市");
  EXPECT_EQ(defaults.string("CCLastAddress"), "人民广场");
  EXPECT_NEAR(defaults.number("CCLastLatitude"), locationMarsFromEarth(at(31.23, 121.47)).coordinate.latitude,
              1e-9);
  EXPECT_EQ(world().authorizationRequests(), 2);  // above system 8.0 each start asks

  // A fix with no block waiting still keeps the new place; one that finds no place keeps the old city.
  world().setPlacemarks({});
  world().moveTo(at(39.9, 116.4));
  manager->getCity([&](const auto& city) { heard.push_back("third " + city.value_or("-")); });
  runUntilIdle();
  // The empty placemark list leaves the last city in place, so the third block still hears the
  // first city. The stored coordinate does move to the converted new position.
  EXPECT_EQ(heard.back(), "third 上海市");
  EXPECT_NEAR(manager->lastCoordinate().latitude, 39.901404, 5e-7);
}

TEST_F(CityTest, NothingStartsWhileDeniedAndAFailureLeavesTheBlockWaiting) {
  auto manager = CCLocationManager::shareLocation();
  world().setPlacemarks({{"杭州市", "西湖"}});
  world().moveTo(at(30.25, 120.15));
  int calls = 0;
  world().setAuthorizationStatus(location::AuthorizationStatus::Denied);
  // While access is denied checkLocationFlag is false and getCity starts nothing, so the block
  // waits without running.
  EXPECT_FALSE(CCLocationManager::checkLocationFlag());
  manager->getCity([&](const auto&) { ++calls; });
  runUntilIdle();
  EXPECT_EQ(calls, 0);

  world().setAuthorizationStatus(location::AuthorizationStatus::AuthorizedWhenInUse);
  // A failed update leaves the block waiting instead of answering it. The next successful start
  // answers it exactly once.
  world().failUpdates("no signal");
  manager->startLocation();
  runUntilIdle();
  EXPECT_EQ(calls, 0);
  world().failUpdates(std::nullopt);
  manager->startLocation();
  runUntilIdle();
  EXPECT_EQ(calls, 1);
}

}  // namespace
