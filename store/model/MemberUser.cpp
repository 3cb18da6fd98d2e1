/*
 * Describes the MemberUser entity and defines its relationship accessors. Tokens and password are
 * declared with .secret instead of .attribute. Besides the attributes, there is a to-one link to
 * User and two to-many sets, one of readings and one of reminders. The add and remove methods
 * change a set by one object, while removeBpMeasureReasult removes several at once.
 */
#include "store/model/MemberUser.h"

#include "store/model/BPMeasureResult.h"
#include "store/model/MeasureRemind.h"
#include "store/model/User.h"

objectstore::EntityDescription MemberUser::entityDescription() {
  using Type = objectstore::AttributeType;
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<MemberUser>(); });
  builder.attribute(kMemberCloudSerialNumber, "memberCloudSerialNumber", Type::Integer)
      .attribute(kMemberGUID, "memberGUID", Type::Text)
      .attribute(kName, "name", Type::Text)
      .attribute(kMemberRule, "memberRule", Type::Text)
      .secret(kMemberToken, "memberToken")
      .secret(kMemberRefreshToken, "memberRefreshToken")
      .attribute(kPortraitImageURL, "portraitImageURL", Type::Text)
      .attribute(kPortraitImage, "portraitImage", Type::Data)
      .attribute(kSex, "sex", Type::Integer)
      .attribute(kBirthday, "birthday", Type::Date)
      .attribute(kHeight, "height", Type::Real)
      .attribute(kWeightCurrent, "weightCurrent", Type::Real)
      .attribute(kPortraitImageTS, "portraitImageTS", Type::Date)
      .attribute(kAge, "age", Type::Integer)
      .secret(kPassword, "password")
      .attribute(kPlanID, "planID", Type::Text)
      .attribute(kUserNote, "userNote", Type::Transformable)
      .attribute(kIsRememberPassword, "isRememberPassword", Type::Number)
      .attribute(kIsShownMedicine, "isShownMedicine", Type::Number)
      .attribute(kIsShownMood, "isShownMood", Type::Number)
      .attribute(kMemberLinkUserID, "memberLinkUserID", Type::Number)
      .toOne(kToUser, "user", "User", "memberUser")
      .toMany(kToBpMeasureReasult, "bpMeasureReasult", "BPMeasureResult", "memberUser")
      .toMany(kToMeasureRemind, "measureRemind", "MeasureRemind", "memberUser");
  return builder.build();
}

std::shared_ptr<User> MemberUser::user() const {
  return relatedObjectAs<User>(kToUser);
}

void MemberUser::setUser(const std::shared_ptr<User>& value) {
  setRelatedObject(kToUser, value);
}

std::vector<std::shared_ptr<BPMeasureResult>> MemberUser::bpMeasureReasult() const {
  // The merge does not read this set. It fetches only the readings that a page names.
  return relatedObjectsAs<BPMeasureResult>(kToBpMeasureReasult);
}

void MemberUser::addBpMeasureReasultObject(const std::shared_ptr<BPMeasureResult>& value) {
  // Called by mergeIntoMember's add callback for each reading that a page inserts.
  addRelatedObject(kToBpMeasureReasult, value);
}

void MemberUser::removeBpMeasureReasultObject(const std::shared_ptr<BPMeasureResult>& value) {
  // Called for each deleted record whose reading the member holds. It takes the reading out of
  // this set.
  removeRelatedObject(kToBpMeasureReasult, value);
}

void MemberUser::removeBpMeasureReasult(const std::vector<std::shared_ptr<BPMeasureResult>>& values) {
  // Removes every reading in values in one call, while the merge removes readings one at a time.
  removeRelatedObjects(kToBpMeasureReasult, values);
}

std::vector<std::shared_ptr<MeasureRemind>> MemberUser::measureRemind() const {
  return relatedObjectsAs<MeasureRemind>(kToMeasureRemind);
}

void MemberUser::addMeasureRemindObject(const std::shared_ptr<MeasureRemind>& value) {
  // Reminders have an add here but no remove.
  addRelatedObject(kToMeasureRemind, value);
}
