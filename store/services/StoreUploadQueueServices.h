#pragma once
// What the reading saver asks of the upload queue (BPMeasureResultToCloud of the cloud client): build the
// upload record of a reading and queue a list of records with a change type (1 new, 2 deleted, 3 changed)
// for the account holder, the guest or a family member. The cloud client installs its adapter with
// install(); until then nothing is queued.

#include <memory>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class MemberUser;

// One reading as its upload record is made of it; null for an absent value.
struct ReadingForUpload {
  using Value = platform::Value;

  // What was measured: the arguments of a save or an edit, the stored values of a delete.
  struct Measured {
    Value bpMeasureDate, sys, dia, pulse, wHO, isIHB, waveData, lat, lon;
  };
  Measured measured;
  // The reading's identity and what the store keeps beside the measurement.
  Value deviceID, BPDataID;
  Value mood, activity, takePill, weather, note, noteTime, resultSource, deviceSource;
  // Differs by change: the reading's own, now, or "single".
  Value modifyDate, bigGroupID, smallGroupID;
};

class StoreUploadQueueServices : public platform::ServiceSlot<StoreUploadQueueServices> {
 public:
  using Value = platform::Value;
  virtual ~StoreUploadQueueServices() = default;

  // The upload record of the reading.
  virtual Value createUploadRecord(const ReadingForUpload& reading) = 0;
  // Makes the queue of a new reading of the member (the signed-in account's without one) quick to append
  // to, off the main thread; returns at once.
  virtual void prepareForNewReading(const std::shared_ptr<MemberUser>& memberUser) = 0;
  // The signed-in account's records (the guest's under its own owner).
  virtual void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType) = 0;
  // A family member's records; nothing without a member.
  virtual void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                               const std::shared_ptr<MemberUser>& memberUser) = 0;
};
