/*
 * Merges downloaded blood-pressure readings into the current user's family members. Each cloud
 * entry names its owner by "OwnerId". The entry's "Data" array is merged into every member whose
 * memberCloudSerialNumber, written as decimal text, equals that owner. mergeIntoMember fetches the
 * member's readings that the page names and applies the page's changes through a ReadingOwner:
 * check and write go to the saver's static plan methods, while add and remove change the member's
 * set of readings. After the whole page is applied, the context is saved once.
 */
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/merge/CloudRecordFields.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/merge/PageChanges.h"
#include "store/model/MemberUser.h"

namespace {

// "OwnerId" as decimal text, whether the cloud sent a text or a number; "" for anything else.
std::string ownerOf(const platform::Value& entry) {
  const platform::Value& owner = entry["OwnerId"];
  if (owner.isString()) return owner.string();
  // A number such as 1024 becomes "1024", the same text that
  // saveMemberBPMeasureDataToDatabaseWithDataArray builds from a member's serial number.
  if (owner.isInteger()) return std::to_string(owner.integerValue());
  return "";
}

// Only readings linked to this member through "memberUser" are searched. So an added or changed
// record whose PhoneDataID belongs to another owner's reading inserts a new reading for this
// member instead.
void mergeIntoMember(const platform::Array& records, const std::shared_ptr<MemberUser>& member) {
  auto context = member->managedObjectContext();
  // A member with no context is passed over: nothing is merged or saved.
  if (!context) return;
  cloudmerge::ReadingOwner changes{
      DownloadedBPMeasureDataSaver::checkOneMemberPlan, DownloadedBPMeasureDataSaver::setOneMemberPlan,
      [&](const std::shared_ptr<BPMeasureResult>& reading) { member->addBpMeasureReasultObject(reading); },
      [&](const std::shared_ptr<BPMeasureResult>& reading) {
        member->removeBpMeasureReasultObject(reading);
      }};
  cloudmerge::applyPageChanges(
      records, cloudmerge::heldReadingsNamedBy(records, member, "memberUser", *context), *context, changes);
  // The save comes after applyPageChanges, so every insert, write and removal from this entry is
  // saved together.
  NXCommDataController::saveDataToCoredataLock(context);
}

}  // namespace

// An empty array or a missing current user does nothing. An entry whose owner matches no member is
// dropped, and one that matches several members is merged into each of them.
void DownloadedBPMeasureDataSaver::saveMemberBPMeasureDataToDatabaseWithDataArray(
    const platform::Array& dataArray) {
  if (dataArray.empty()) return;
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!user) return;
  std::vector<std::shared_ptr<MemberUser>> members = user->memberUser();
  for (const platform::Value& entry : dataArray) {
    std::string owner = ownerOf(entry);
    // Entries with no usable OwnerId are skipped before any member is compared.
    if (owner.empty()) continue;
    for (const auto& member : members) {
      // A member without a serial number never matches. The text must match exactly: 1024 gives
      // "1024", which matches an OwnerId of "1024" or 1024 but not "01024".
      std::optional<std::int64_t> number = member->memberCloudSerialNumber();
      if (number && std::to_string(*number) == owner) mergeIntoMember(entry["Data"].array(), member);
    }
  }
}

// Used for added records that name a reading already held. A null reading is ignored, and the
// record is written only when isNewerThan holds for it against the reading.
void DownloadedBPMeasureDataSaver::checkOneMemberPlan(const platform::Value& record,
                                                      const std::shared_ptr<BPMeasureResult>& plan) {
  if (plan && cloudmerge::isNewerThan(record, *plan)) setOneMemberPlan(record, plan);
}

// Used for changed records and for new readings. It copies the record into the reading through
// writeRecord, and a null reading does nothing.
void DownloadedBPMeasureDataSaver::setOneMemberPlan(const platform::Value& record,
                                                    const std::shared_ptr<BPMeasureResult>& plan) {
  if (plan) cloudmerge::writeRecord(record, *plan);
}
