#pragma once
// What the store asks of the cloud facade (getCloudCoreClassInstance of the cloud client). The cloud client
// installs its facade with install(); until then the store's cloud calls go nowhere.

#include "platform/foundation/Value.h"
#include "store/services/ServiceSlot.h"

class StoreCloudServices : public ServiceSlot<StoreCloudServices> {
 public:
  virtual ~StoreCloudServices() = default;
  // Sends the account holder's profile (keys "NuvexaCloud", "password", "cloudSerialNumber", "birthday",
  // "sex", "name", "weightCurrent", "height", "portraitImage"); the outcome reaches the facade's delegate.
  virtual void cloudCommandUserUploadInfo(const platform::Value& userInfo, int queueNub) = 0;
};
