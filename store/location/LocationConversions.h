#pragma once
// Conversions of a position between the datums in use in China: WGS-84 (satellites), GCJ-02 (Chinese map
// services) and BD-09 (Baidu maps). Each gives a new location with the converted coordinate and every other
// field of the given one.

#include <optional>

#include "platform/location/Location.h"

// WGS-84 to GCJ-02; a position outside China is returned unchanged.
location::Location locationMarsFromEarth(const location::Location& place);
location::Location locationBaiduFromMars(const location::Location& place);
location::Location locationMarsFromBaidu(const location::Location& place);
// There is no GCJ-02 to WGS-84 conversion: no location.
std::optional<location::Location> locationEarthFromMars(const location::Location& place);
