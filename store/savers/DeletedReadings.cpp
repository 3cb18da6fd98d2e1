/*
 * Deletes readings of an account or a member. Upload records are built first, since they read each
 * reading's fields. They are queued with change type 2, and only then are the readings removed
 * from their owner and its context saved.
 */
#include "store/NXCommDataController.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "store/savers/ReadingFields.h"

namespace {

constexpr int kChangeTypeDeleted = 2;
constexpr const char* kSingleGroup = "single";

// The upload records of the readings being deleted, each with the time of the delete; a reading missing a
// group identifier gets "single" in both first.
platform::Array deletedRecords(const NXBPMeasureResultLocalSaver::Readings& readings) {
  platform::Array records;
  // One time is taken for the whole batch, so every record of a delete carries the same time.
  platform::Value now(platform::Date::now());
  for (const auto& reading : readings) {
    if (!reading) continue;
    // When either group identifier is missing, both are overwritten, even one that was set.
    if (!reading->bigGroupID() || !reading->smallGroupID()) {
      reading->setBigGroupID(kSingleGroup);
      reading->setSmallGroupID(kSingleGroup);
    }
    platform::Value record =
        readingsaver::uploadRecord(*reading, readingsaver::measuredStored(*reading), now,
                                   reading->attributeValue(BPMeasureResult::kBigGroupID),
                                   reading->attributeValue(BPMeasureResult::kSmallGroupID));
    // A reading whose record comes back null is left out of the upload but still removed below.
    if (!record.isNull()) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

void NXBPMeasureResultLocalSaver::deleteBPMeasureResultWithMeasureResultDataArray(
    const Readings& readings, const std::shared_ptr<User>& user) {
  if (readings.empty()) return;
  platform::Array records = deletedRecords(readings);
  // Records are queued even when the owner is null; only the removal and save are skipped then.
  if (!records.empty()) readingsaver::queueForAccount(records, kChangeTypeDeleted);
  if (!user) return;
  user->removeBpMeasureResult(readings);
  NXCommDataController::saveDataToCoredataLock(user->managedObjectContext());
}

void NXBPMeasureResultLocalSaver::deleteMemberUserBPMeasureResultWithMeasureResultDataArray(
    const Readings& readings, const std::shared_ptr<MemberUser>& memberUser) {
  if (readings.empty()) return;
  platform::Array records = deletedRecords(readings);
  if (!records.empty()) readingsaver::queueForMember(records, kChangeTypeDeleted, memberUser);
  if (!memberUser) return;
  memberUser->removeBpMeasureReasult(readings);
  NXCommDataController::saveDataToCoredataLock(memberUser->managedObjectContext());
}
