#pragma once
// The road of a blood-pressure reading from the local store into the upload queue. The store's savers make
// the local dictionary of every saved, edited or deleted reading here and queue it with its change type
// (1 new, 2 deleted, 3 changed): under the account holder's cloud user number (data type 0), the guest owner
// "0000" (data type 0) or a family member's cloud user number (data type 75). The dispatch turns it into the
// cloud record and appends it to that owner's action log. Class operations only, main thread.

#include <memory>

#include "platform/foundation/Value.h"

class MemberUser;

class BPMeasureResultToCloud {
 public:
  using Value = platform::Value;

  // The local dictionary of a reading (the account form). Absent values (null) leave their keys out, except:
  // no wave gives empty data, an absent or empty weather "--,--,--,3200", an absent note time the
  // modification date. "bpModifyDate" and "LastChangeTime" are always the time of this call, and "timezone"
  // the phone's offset in whole hours. The note's UTF-8 bytes become its text.
  static Value createUploadMeasureResultDictionaryDeviceID(
      const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
      const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
      const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
      const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
      const Value& deviceSource, const Value& bigGroupID, const Value& smallGroupID, const Value& takePill);

  // Queues for the signed-in account, or under "0000" for the guest and the demo account. Nothing is queued
  // for a real account whose user row or cloud user number is missing.
  static void uploadDataToCloudWithData(const platform::Array& data, int dataChangeType);
  // Queues for the member (data type 75); nothing without a member or its cloud user number.
  static void uploadMemberDataToCloudWithData(const platform::Array& data, int dataChangeType,
                                              const std::shared_ptr<MemberUser>& memberUser);

  // Checks, in the background, the queue a new reading of the member (the signed-in account or the guest
  // without one) would go to, so that its append on the main thread is quick.
  static void prepareUploadOfNewReading(const std::shared_ptr<MemberUser>& memberUser);

  // A reading that belongs to no account: no group identifiers, medicine mark or "LastChangeTime"; the given
  // modification date, the upload date as "createDate", weather and note time as given, "usedUserid" when
  // given.
  static Value createUploadOfflineMeasureResultDictionaryDeviceID(
      const Value& deviceID, const Value& BPDataID, const Value& bpMeasureDate, const Value& dia,
      const Value& sys, const Value& pulse, const Value& wHO, const Value& isIHB, const Value& waveData,
      const Value& lat, const Value& lon, const Value& mood, const Value& activity, const Value& weather,
      const Value& modifyDate, const Value& note, const Value& noteTime, const Value& resultSource,
      const Value& deviceSource, const Value& uploadDate, const Value& usedUserID);
  // Queues no-account readings per monitor serial (data type 1).
  static void uploadOfflineDataToCloudWithData(const platform::Array& data, int dataChangeType);
};
