#pragma once
// What the store asks of the cloud facade (getCloudCoreClassInstance of the cloud client). The cloud client
// installs its facade with install(); until then the store's cloud calls go nowhere.

#include <functional>
#include <string>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class StoreCloudServices : public platform::ServiceSlot<StoreCloudServices> {
 public:
  virtual ~StoreCloudServices() = default;
  // Sends the account holder's profile (keys "NuvexaCloud", "password", "cloudSerialNumber", "birthday",
  // "sex", "name", "weightCurrent", "height", "portraitImage"); the outcome reaches the facade's delegate.
  virtual void cloudCommandUserUploadInfo(const platform::Value& userInfo, int queueNub) = 0;
  // One page of the Wi-Fi monitor's readings of an account; the result block gets the reply's
  // "ReturnValue" (a dictionary holding "Data"), the error block a code such as "200".
  virtual void DVXBPMDataDownloadWithUserEmail(const std::string& userEmail, const std::string& userID,
                                               const platform::Value& pageSize, const platform::Value& ts,
                                               const platform::Value& position,
                                               std::function<void(const platform::Value&)> result,
                                               std::function<void(const std::string&)> resultError,
                                               const platform::Value& queueNub) = 0;
};
