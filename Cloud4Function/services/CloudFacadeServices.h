#pragma once
// What the upload queue asks of the cloud facade: the action-log entry points that callers such as
// BPMeasureResultToCloud go through, the registration of a no-account monitor serial, and the push record
// (service operation 61) that tells a family about a delivered reading. The cloud facade implements it;
// tests may install a stand-in of their own. Call on the main thread, as the facade's own operations.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class CloudFacadeServices
    : public platform::ServiceSlot<CloudFacadeServices, platform::SlotDefault::MadeByService> {
 public:
  virtual ~CloudFacadeServices() = default;

  // The facade's entry points of the action-log dispatch; answers as the dispatch answers.
  virtual bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int changeType,
                                                    const std::string& dataOwner) = 0;
  virtual bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                         int changeType) = 0;
  virtual bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                                      int changeType) = 0;

  // Checks the owner's queue of the data type in the background ahead of an append; returns at once.
  virtual void prepareActionLogWithDataType(int dataType, const std::string& dataOwner) = 0;

  // Registers a monitor serial for a no-account data type (and starts its loops for the first serial).
  virtual bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) = 0;

  // Service operation 61 ("msg_push"): a message {"dataid", "nickname", "hp", "lp", "hr"} for the owner's
  // family. The first caller's result and error actions stay until answered.
  virtual void cloudCommandXiaomiPushWithUn(const std::string& un, const std::string& userID,
                                            const platform::Value& msgDic,
                                            std::function<void(bool)> xiaomiPushSuccess,
                                            std::function<void(const std::string&)> error,
                                            const platform::Value& queueNub) = 0;

  // The facade, which serves unless a test installs a stand-in of its own.
  static std::shared_ptr<CloudFacadeServices> makeDefault();
};
