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

  // Family members (service operation 57): the account's family, its creator ("createrId"), its id ("fId")
  // and its members ("mbData"); the result block gets the reply's "ReturnValue", the error block a code.
  // The facade keeps one pair of blocks: a later call replaces the earlier caller's.
  virtual void cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(
      const std::string& userName, const std::string& userID,
      std::function<void(const platform::Value&)> requestResult,
      std::function<void(const std::string&)> error, const platform::Value& queueNub) = 0;
  // The members {"dataOwnerID", "dataOwnerName"} whose pending readings go up as data type 75.
  virtual bool DVXCloudCommandUploadFamilyMembersData(const platform::Array& members, int dataType) = 0;
  // The members' readings to download next as data type 74: entries {"OwnerId", "PageSize", "TS"}.
  virtual bool cloudCommandDownloadFamilyBPDataWithType(int dataType, const platform::Array& userArray) = 0;
};
