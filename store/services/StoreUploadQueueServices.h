#pragma once
// What the reading saver asks of the upload queue (BPMeasureResultToCloud of the cloud client): build the
// upload record of a reading and queue a list of records with a change type (1 new, 2 deleted, 3 changed)
// for the account holder, the guest or a family member. The cloud client installs its adapter with
// install(); until then nothing is queued.

#include <memory>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class MemberUser;

class StoreUploadQueueServices : public platform::ServiceSlot<StoreUploadQueueServices> {
 public:
  using Value = platform::Value;
  virtual ~StoreUploadQueueServices() = default;

  // The 22 values of a reading in this order (null for an absent one); answers the upload record.
  virtual Value createUploadMeasureResultDictionaryDeviceID(
      const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
      const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
      const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
      const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
      const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID,
      const Value& takePill) = 0;
  // The signed-in account's records (the guest's under its own owner).
  virtual void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) = 0;
  // A family member's records; nothing without a member.
  virtual void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                               const std::shared_ptr<MemberUser>& memberUser) = 0;
};
