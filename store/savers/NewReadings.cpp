/*
 * Creates and saves new readings: the account holder's through the current user's context, a
 * member's through that member's context. Each new reading is filled with the caller's values and
 * the marks mood 0, activity 0 and medicine -1. For the account holder it is then exported to the
 * health store. It then becomes one upload record queued with change type 1, and only after that
 * is it attached to its owner and saved. A successful save posts the history refresh notification,
 * and a failed one only skips it.
 */
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "store/savers/ReadingFields.h"

namespace {

using readingsaver::MeasuredFields;

// The upload queue's change type for a new reading; the header gives 3 for an edit and 2 for a
// delete.
constexpr int kChangeTypeNew = 1;

// The fields of a new reading, groups included; marks not yet given.
void fillNewReading(BPMeasureResult& reading, const MeasuredFields& fields, const std::string& bigGroupID,
                    const std::string& smallGroupID) {
  // The measurement time doubles as the modify date, so a new reading's record carries the same
  // time in both; this step also makes the reading's identifier when it has none.
  readingsaver::writeMeasuredFields(reading, fields, fields.bpMeasureDate);
  readingsaver::writeMarks(reading, 0, 0, -1);
  reading.setBigGroupID(bigGroupID);
  reading.setSmallGroupID(smallGroupID);
}

// Reads the modify date and the group ids back from the reading, so it must run after
// fillNewReading; the measured values come from the arguments instead. With no upload queue
// installed the array is empty, and the queue call that follows does nothing either.
platform::Array newReadingRecord(const BPMeasureResult& reading, const MeasuredFields& fields) {
  platform::Value record = readingsaver::uploadRecord(reading, readingsaver::measuredArguments(fields),
                                                      reading.attributeValue(BPMeasureResult::kBpModifyDate),
                                                      reading.attributeValue(BPMeasureResult::kBigGroupID),
                                                      reading.attributeValue(BPMeasureResult::kSmallGroupID));
  return record.isNull() ? platform::Array{} : platform::Array{record};
}

// The notification is posted only after a save that reports success; a failed save is neither
// retried nor passed back to the caller.
void saveAndNotify(const std::shared_ptr<objectstore::Context>& context) {
  if (NXCommDataController::saveDataToCoredataLock(context))
    platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
}

}  // namespace

void NXBPMeasureResultLocalSaver::prepareNewReading(const std::shared_ptr<MemberUser>& memberUser) {
  // Nothing is prepared when no upload queue is installed.
  if (auto queue = StoreUploadQueueServices::installed()) queue->prepareForNewReading(memberUser);
}

std::shared_ptr<BPMeasureResult> NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
    const Value& SYS, const Value& DIA, const Value& pulse, const Value& isIHB, const Value& wHO,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
    const std::string& smallGroupID) {
  // Any current user gets a reading here, the guest included; whether it is attached and saved is
  // decided later, in fillUpAllInfoAndSaveToDatabaseWithBPMeasureResult.
  std::shared_ptr<BPMeasureResult> reading = createNewBPMeasureResult();
  if (!reading) {
    platform::logError("a reading was not saved: nobody is signed in");
    return nullptr;
  }
  // Latitude and longitude are always 0 for a reading made through this path.
  fillUpAllInfoAndSaveToDatabaseWithBPMeasureResult(reading, SYS, DIA, pulse, isIHB, wHO, 0, 0, bpMeasureDate,
                                                    waveData, resultSourceType, deviceName, serialNumber,
                                                    measureNote, bigGroupID, smallGroupID);
  return reading;
}

std::shared_ptr<BPMeasureResult> NXBPMeasureResultLocalSaver::saveMemberBPMeasureResultToLocalWithSYS(
    const Value& SYS, const Value& DIA, const Value& pulse, const Value& isIHB, const Value& wHO,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
    const std::string& smallGroupID, const std::shared_ptr<MemberUser>& memberUser) {
  // The member's own context keeps the reading, so a member without a context counts as no member
  // at all.
  auto context = memberUser ? memberUser->managedObjectContext() : nullptr;
  if (!context) {
    platform::logError("a family member's reading was not saved: no member to keep it");
    return nullptr;
  }
  auto reading = context->insertNewObject<BPMeasureResult>();
  fillUpAllMemberInfoAndSaveToDatabaseWithBPMeasureResult(
      reading, SYS, DIA, pulse, isIHB, wHO, 0, 0, bpMeasureDate, waveData, resultSourceType, deviceName,
      serialNumber, measureNote, bigGroupID, smallGroupID, memberUser);
  // The reading is returned even when its save failed, since the save's outcome only decides the
  // notification.
  return reading;
}

void NXBPMeasureResultLocalSaver::fillUpAllInfoAndSaveToDatabaseWithBPMeasureResult(
    const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
    const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
    const std::string& smallGroupID) {
  // A null reading does nothing: nothing is written, exported or queued.
  if (!measureResult) return;
  MeasuredFields fields{SYS,        DIA,          pulse,         isIHB,    wHO,
                        lat,        lon,          bpMeasureDate, waveData, resultSourceType,
                        deviceName, serialNumber, measureNote};
  fillNewReading(*measureResult, fields, bigGroupID, smallGroupID);
  // The export reads the values fillNewReading just stored, identifier included, so it must come
  // after that step; it runs for the guest too.
  readingsaver::exportToHealthStore(*measureResult);
  readingsaver::queueForAccount(newReadingRecord(*measureResult, fields), kChangeTypeNew);
  // With isNormalUser false, or with no current user, both the attach and the save are skipped,
  // and so is the notification.
  if (NXUserDatabaseControllerYQ::isNormalUser()) {
    if (auto user = NXUserDatabaseControllerYQ::getCurrentUser()) {
      user->addBpMeasureResultObject(measureResult);
      saveAndNotify(user->managedObjectContext());
    }
  }
}

void NXBPMeasureResultLocalSaver::fillUpAllMemberInfoAndSaveToDatabaseWithBPMeasureResult(
    const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
    const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
    Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
    const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
    const std::string& smallGroupID, const std::shared_ptr<MemberUser>& memberUser) {
  if (!measureResult) return;
  MeasuredFields fields{SYS,        DIA,          pulse,         isIHB,    wHO,
                        lat,        lon,          bpMeasureDate, waveData, resultSourceType,
                        deviceName, serialNumber, measureNote};
  fillNewReading(*measureResult, fields, bigGroupID, smallGroupID);
  // A member's reading is not exported to the health store, and it is queued with memberUser even
  // when that is null, before the null check below.
  readingsaver::queueForMember(newReadingRecord(*measureResult, fields), kChangeTypeNew, memberUser);
  if (memberUser) {
    // Attaching before the save lets the same save store the link to the member.
    memberUser->addBpMeasureReasultObject(measureResult);
    saveAndNotify(memberUser->managedObjectContext());
  }
}

// Null when no user is signed in or the user has no context; the inserted reading belongs to
// nobody until a caller attaches it.
std::shared_ptr<BPMeasureResult> NXBPMeasureResultLocalSaver::createNewBPMeasureResult() {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  auto context = user ? user->managedObjectContext() : nullptr;
  return context ? context->insertNewObject<BPMeasureResult>() : nullptr;
}
