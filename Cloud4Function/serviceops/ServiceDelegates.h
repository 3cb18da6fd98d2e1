#pragma once
// The delegate protocols of the service operations answered through a delegate (0 to 14 and 17). A user
// implements the answers it cares about; the others do nothing. All are called on the main queue. Arguments:
// `returnValue` the reply's payload; `code` the cloud's failure code as decimal text (or the upload result of
// type 17); `queueNub` the "QueueNum" the reply echoed (type 17 and network errors: the request's own);
// `errorType` a CloudErrorType text; `syncType` the operation; `ownerID` the account the request served.

#include <string>

#include "platform/foundation/Value.h"

class NXCloudServiceDelegate {
 public:
  using Value = platform::Value;
  virtual ~NXCloudServiceDelegate() = default;
};

// 0 sync_unit: the account's unit preferences
class NXCloudSyncUnitDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncUnitSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncUnitFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncUnitNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                         const Value& /*queueNub*/) {}
};

// 1 amsearch: the activity monitors bound to the account
class NXCloudSyncQueryBinedAMDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncQueryBinedAMSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                            const std::string& /*ownerID*/) {}
  virtual void cloudSyncQueryBinedAMFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                           const std::string& /*ownerID*/) {}
  virtual void cloudSyncQueryBinedAMNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                 const Value& /*queueNub*/, const std::string& /*ownerID*/) {}
};

// 2 ambinding: binding an activity monitor
class NXCloudSyncBinedAMDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncBinedAMSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                       const std::string& /*ownerID*/) {}
  virtual void cloudSyncBinedAMFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                      const std::string& /*ownerID*/) {}
  virtual void cloudSyncBinedAMNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                            const Value& /*queueNub*/, const std::string& /*ownerID*/) {}
};

// 3 amunbinding: unbinding an activity monitor
class NXCloudSyncDisbinedAMDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncDisbinedAMSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                          const std::string& /*ownerID*/) {}
  virtual void cloudSyncDisbinedAMFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                         const std::string& /*ownerID*/) {}
  virtual void cloudSyncDisbinedAMNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                               const Value& /*queueNub*/, const std::string& /*ownerID*/) {}
};

// 4 user_feedback: a comment to the maker
class NXCloudSyncFeedbackDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncFeedbackSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncFeedbackFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncFeedbackNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                             const Value& /*queueNub*/) {}
};

// 5 amplanrevise: the activity plan (periodic)
class NXCloudSyncModifyAMPlanDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncModifyAMPlanSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                            const std::string& /*ownerID*/) {}
  virtual void cloudSyncModifyAMPlanFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                           const std::string& /*ownerID*/) {}
  virtual void cloudSyncModifyAMPlanNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                 const Value& /*queueNub*/, const std::string& /*ownerID*/) {}
};

// 6 amadminunbinding: unbinding by the administrator
class NXCloudSyncAdminDisbinedAMDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncAdminDisbinedAMSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncAdminDisbinedAMFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncAdminDisbinedAMNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                    const Value& /*queueNub*/) {}
};

// 7 bingdingthirdpart: binding an external account
class NXCloudSyncBinedThirdPartyAccountDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncBinedThirdPartyAccountSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                                      const std::string& /*ownerID*/) {}
  virtual void cloudSyncBinedThirdPartyAccountFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                                     const std::string& /*ownerID*/) {}
  virtual void cloudSyncBinedThirdPartyAccountNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                           const Value& /*queueNub*/,
                                                           const std::string& /*ownerID*/) {}
};

// 8 ForceUpdate: the application-update check
class NXCloudSyncQueryUpdateDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncQueryUpdateSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryUpdateFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryUpdateNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                const Value& /*queueNub*/) {}
};

// 9 bgbottle_leftnumber_get: strips left in a bottle
class NXCloudSyncQueryStripInfoDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncQueryStripInfoSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryStripInfoFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryStripInfoNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                   const Value& /*queueNub*/) {}
};

// 10 lowmachine_download_time: a device's set time
class NXCloudSyncQueryDeviceSyncTSDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncQueryDeviceSyncTSSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryDeviceSyncTSFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncQueryDeviceSyncTSNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                      const Value& /*queueNub*/) {}
};

// 11 BgBottleSync: the account's strip bottle (periodic)
class NXCloudSyncUserBinedStripDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncUserBinedStripSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                              const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserBinedStripFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                             const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserBinedStripNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                   const Value& /*queueNub*/,
                                                   const std::string& /*ownerID*/) {}
};

// 12 user_device_sync: the account's devices (periodic)
class NXCloudSyncUserBinedDeviceDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncUserBinedDeviceSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                               const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserBinedDeviceFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                              const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserBinedDeviceNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                    const Value& /*queueNub*/,
                                                    const std::string& /*ownerID*/) {}
};

// 13 user_planweight_sync: the weight plan (periodic)
class NXCloudSyncUserPlanWeightDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncUserPlanWeightSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                              const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserPlanWeightFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                             const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserPlanWeightNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                   const Value& /*queueNub*/,
                                                   const std::string& /*ownerID*/) {}
};

// 14 user_plansleeptime_sync: the sleep plan (periodic)
class NXCloudSyncUserPlanSleepTimeDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncUserPlanSleepTimeSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/,
                                                 const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserPlanSleepTimeFailed(const std::string& /*code*/, const Value& /*queueNub*/,
                                                const std::string& /*ownerID*/) {}
  virtual void cloudSyncUserPlanSleepTimeNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                      const Value& /*queueNub*/,
                                                      const std::string& /*ownerID*/) {}
};

// 17 soundImage_upload: a sound and a picture
class NXCloudSyncAudioToCloudDelegate : public virtual NXCloudServiceDelegate {
 public:
  virtual void cloudSyncAudioToCloudSuccess(const Value& /*returnValue*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncAudioToCloudFailed(const std::string& /*code*/, const Value& /*queueNub*/) {}
  virtual void cloudSyncAudioToCloudNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                                 const Value& /*queueNub*/) {}
};
