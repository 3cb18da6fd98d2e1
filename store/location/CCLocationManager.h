#pragma once
// One position fix from the phone's location service, converted to the datum of Chinese maps (GCJ-02), and
// the city and address the reverse geocoder finds there. The last coordinate, city and address are kept in
// memory and in the defaults ("CCLastLatitude", "CCLastLongitude", "CCLastCity", "CCLastAddress"). A caller
// hands a block and gets the coordinate, city or address back once; a block handed later replaces one still
// waiting, which is then never called. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/location/Geocoder.h"
#include "platform/location/LocationManager.h"

class CCLocationManager : public location::LocationManagerDelegate,
                          public std::enable_shared_from_this<CCLocationManager> {
 public:
  using LocationBlock = std::function<void(const location::Coordinate&)>;
  using TextBlock = std::function<void(const std::optional<std::string>&)>;

  static std::shared_ptr<CCLocationManager> shareLocation();
  // Restores the last coordinate, city and address from the defaults.
  CCLocationManager();

  void getLocationCoordinate(LocationBlock locationBlock);
  void getLocationCoordinateWithAddress(LocationBlock locationBlock, TextBlock addressBlock);
  void getAddress(TextBlock addressBlock);
  void getCity(TextBlock cityBlock);

  // Starts one fix; with location services off or denied nothing starts and the blocks stay waiting.
  void startLocation();
  void stopLocation();
  static bool checkLocationFlag();

  void locationManagerDidUpdateToLocation(location::LocationManager& manager,
                                          const location::Location& newLocation,
                                          const location::Location& oldLocation) override;
  void locationManagerDidFailWithError(location::LocationManager& manager, const std::string& error) override;

  const std::optional<std::string>& lastCity() const { return lastCity_; }
  const std::optional<std::string>& lastAddress() const { return lastAddress_; }
  const location::Coordinate& lastCoordinate() const { return lastCoordinate_; }
  float latitude() const { return latitude_; }
  float longitude() const { return longitude_; }

 private:
  void geocoded(const std::vector<location::Placemark>& placemarks);

  std::optional<std::string> lastCity_;
  std::optional<std::string> lastAddress_;
  TextBlock cityBlock_;
  TextBlock addressBlock_;
  location::Coordinate lastCoordinate_;
  LocationBlock locationBlock_;
  std::shared_ptr<location::LocationManager> manager_;
  float latitude_ = 0;
  float longitude_ = 0;
  location::Geocoder geocoder_;
};
