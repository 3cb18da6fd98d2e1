#pragma once
// The pieces the reading saver's operations share: writing the measured fields into a reading, the upload
// record of a reading, queueing records and the health-store export of a new reading.
//
// A change is queued before the store saves it. Killed in between, the process leaves a change that is
// queued but not stored, which the cloud takes as the reading's (identified by its "PhoneDataID") and the
// next download brings back; the other order would leave a stored change that never reaches the cloud.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/services/StoreUploadQueueServices.h"

namespace readingsaver {

using platform::Value;

// The values a save or an edit writes, as the caller passed them.
struct MeasuredFields {
  Value SYS, DIA, pulse, isIHB, wHO, lat, lon;
  platform::Date bpMeasureDate;
  platform::Data waveData;
  std::int32_t resultSourceType = 0;
  std::string deviceName;
  std::string serialNumber;
  std::optional<platform::Data> measureNote;
};

// The fields a new reading and an edit both write, from `sys` to `bpDataID` (made when the reading has
// none), then `timezone`, `bpMeasureID`, `bpNoteDate` (now) and `weather`. `modifyDate` is the measurement
// time for a new reading and now for an edit.
void writeMeasuredFields(BPMeasureResult& reading, const MeasuredFields& fields, platform::Date modifyDate);
// `bpMood`, `bpState` and `takeMedicine`.
void writeMarks(BPMeasureResult& reading, const Value& mood, const Value& active, const Value& takePill);

// The measured values of an upload record: the operation's arguments for a save or an edit, the stored
// values for a delete.
ReadingForUpload::Measured measuredArguments(const MeasuredFields& fields);
ReadingForUpload::Measured measuredStored(const BPMeasureResult& reading);
// The upload record, its other values the stored ones; null when no upload queue is installed.
Value uploadRecord(const BPMeasureResult& reading, const ReadingForUpload::Measured& measured,
                   const Value& modifyDate, const Value& bigGroupID, const Value& smallGroupID);
// The account holder's (or guest's) records, or a member's.
void queueForAccount(const platform::Array& records, int changeType);
void queueForMember(const platform::Array& records, int changeType,
                    const std::shared_ptr<MemberUser>& member);

// A correlation and a heart-rate sample of the stored values, as far as permitted.
void exportToHealthStore(const BPMeasureResult& reading);

}  // namespace readingsaver
