#pragma once
// What the device hub needs of the cloud facade: registering the serial of a scale or oximeter for anonymous
// device data. The cloud client installs its implementation; until then the hub's calls go nowhere.

#include <string>

#include "platform/foundation/ServiceSlot.h"

class DeviceCloudServices : public platform::ServiceSlot<DeviceCloudServices> {
 public:
  virtual ~DeviceCloudServices() = default;

  // Registers the serial for data type 3 (scales) or 17 (oximeters); false when refused.
  virtual bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) = 0;
};
