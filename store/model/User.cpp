/*
 * Describes the User entity to the object store and gives its to-many relationships typed access.
 * entityDescription registers every attribute with its slot, column name and kind, marks the
 * password secret, and names for each relationship its destination entity and the inverse to-one
 * relationship on that side. The relationship methods pass the matching Relationship slot to the
 * ManagedObject helpers and return or accept records typed for the destination.
 */
#include "store/model/User.h"

#include "store/model/BPKnowledge.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MeasureRemind.h"
#include "store/model/MemberUser.h"

objectstore::EntityDescription User::entityDescription() {
  using Type = objectstore::AttributeType;
  // Supplies the factory for records of this entity, so what the store creates is a User and the
  // typed accessors in the header apply to it.
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<User>(); });
  // Each call's slot equals its position in this chain, matching the Attribute enum, and the
  // context fills a new record's values in attribute order. The kind chosen here decides coercion:
  // Integer stores a number's integerValue, Real its doubleValue, Number keeps the number and
  // turns a bool into an integer, Flag turns a number into a bool. The password is marked secret,
  // so the context writes it to the keychain at save and reads it back from there after a fetch.
  builder.attribute(kNuvexaCloud, "NuvexaCloud", Type::Text)
      .secret(kPassword, "password")
      .attribute(kCloudSerialNumber, "cloudSerialNumber", Type::Integer)
      .attribute(kName, "name", Type::Text)
      .attribute(kSex, "sex", Type::Integer)
      .attribute(kAge, "age", Type::Integer)
      .attribute(kBirthday, "birthday", Type::Date)
      .attribute(kHeight, "height", Type::Real)
      .attribute(kWeightCurrent, "weightCurrent", Type::Real)
      .attribute(kPortraitImage, "portraitImage", Type::Data)
      .attribute(kPortraitImageTS, "portraitImageTS", Type::Date)
      .attribute(kIsRememberPassword, "isRememberPassword", Type::Flag)
      .attribute(kUserNote, "userNote", Type::Transformable)
      .attribute(kPlanID, "planID", Type::Text)
      .attribute(kCreaterId, "createrId", Type::Integer)
      .attribute(kFId, "fId", Type::Integer)
      .attribute(kActiveFinishPlanTS, "activeFinishPlanTS", Type::Date)
      .attribute(kAllAMSleepPlan, "allAMSleepPlan", Type::Data)
      .attribute(kAmBoundDeviceID, "amBoundDeviceID", Type::Text)
      .attribute(kAmsleepHourPlan, "amsleepHourPlan", Type::Number)
      .attribute(kAmStepPlan, "amStepPlan", Type::Number)
      .attribute(kBloodShow, "bloodShow", Type::Number)
      .attribute(kBloodUploadShow, "bloodUploadShow", Type::Number)
      .attribute(kBmr, "bmr", Type::Number)
      .attribute(kBpUnit, "bpUnit", Type::Text)
      .attribute(kCalories, "calories", Type::Number)
      .attribute(kDailyActivity, "dailyActivity", Type::Number)
      .attribute(kFLogoTs, "fLogoTs", Type::Date)
      .attribute(kFLogoUrl, "fLogoUrl", Type::Text)
      .attribute(kFName, "fName", Type::Text)
      .attribute(kFTS, "fTS", Type::Date)
      .attribute(kFVoiceTs, "fVoiceTs", Type::Date)
      .attribute(kFVoiceUrl, "fVoiceUrl", Type::Text)
      .attribute(kHeightUnit, "heightUnit", Type::Text)
      .attribute(kSg30UploadShow, "sg30UploadShow", Type::Number)
      .attribute(kIsAthlete, "isAthlete", Type::Number)
      .attribute(kIsAutoLogin, "isAutoLogin", Type::Number)
      .attribute(kIsLogOut, "isLogOut", Type::Number)
      .attribute(kIsMenuFirstAdd, "isMenuFirstAdd", Type::Number)
      .attribute(kIsRightMenuFirstAdd, "isRightMenuFirstAdd", Type::Number)
      .attribute(kIsShownMedicine, "isShownMedicine", Type::Number)
      .attribute(kIsShownMood, "isShownMood", Type::Number)
      .attribute(kIsUseCloud, "isUseCloud", Type::Number)
      .attribute(kModuleGroup, "moduleGroup", Type::Transformable)
      .attribute(kSelectFood, "selectFood", Type::Text)
      .attribute(kSelectSport, "selectSport", Type::Text)
      .attribute(kSleepFinishPlanTS, "sleepFinishPlanTS", Type::Number)
      .attribute(kSyncDate, "syncDate", Type::Date)
      .attribute(kUploadShow, "uploadShow", Type::Number)
      .attribute(kWeightFinishPlanTS, "weightFinishPlanTS", Type::Date)
      .attribute(kWeightPaln, "weightPaln", Type::Number)
      .attribute(kWeightUnit, "weightUnit", Type::Text)
      .toMany(kToBpMeasureResult, "bpMeasureResult", "BPMeasureResult", "user")
      .toMany(kToMemberUser, "memberUser", "MemberUser", "user")
      .toMany(kToMeasureRemind, "measureRemind", "MeasureRemind", "user")
      .toMany(kToBpKnowledge, "bpKnowledge", "BPKnowledge", "user");
  // Each toMany entry above names the destination entity and its inverse 'user' relationship; the
  // context finds a User's members by fetching destination records whose 'user' points at this
  // User.
  return builder.build();
}

// kToBpMeasureResult is the slot given to the first toMany entry; the records of that relationship
// come back cast to BPMeasureResult.
std::vector<std::shared_ptr<BPMeasureResult>> User::bpMeasureResult() const {
  return relatedObjectsAs<BPMeasureResult>(kToBpMeasureResult);
}

// The link is kept on the destination's 'user' relationship named in entityDescription; this adds
// through the to-many side.
void User::addBpMeasureResultObject(const std::shared_ptr<BPMeasureResult>& value) {
  addRelatedObject(kToBpMeasureResult, value);
}

void User::removeBpMeasureResultObject(const std::shared_ptr<BPMeasureResult>& value) {
  removeRelatedObject(kToBpMeasureResult, value);
}

// Removes several records in one call, handing the whole vector to removeRelatedObjects.
void User::removeBpMeasureResult(const std::vector<std::shared_ptr<BPMeasureResult>>& values) {
  removeRelatedObjects(kToBpMeasureResult, values);
}

// Same pattern for the second toMany entry, with MemberUser as the destination type.
std::vector<std::shared_ptr<MemberUser>> User::memberUser() const {
  return relatedObjectsAs<MemberUser>(kToMemberUser);
}

void User::addMemberUserObject(const std::shared_ptr<MemberUser>& value) {
  addRelatedObject(kToMemberUser, value);
}

void User::removeMemberUserObject(const std::shared_ptr<MemberUser>& value) {
  removeRelatedObject(kToMemberUser, value);
}

// Third toMany entry; records come back typed as MeasureRemind.
std::vector<std::shared_ptr<MeasureRemind>> User::measureRemind() const {
  return relatedObjectsAs<MeasureRemind>(kToMeasureRemind);
}

void User::addMeasureRemindObject(const std::shared_ptr<MeasureRemind>& value) {
  addRelatedObject(kToMeasureRemind, value);
}

// Fourth toMany entry; records come back typed as BPKnowledge.
std::vector<std::shared_ptr<BPKnowledge>> User::bpKnowledge() const {
  return relatedObjectsAs<BPKnowledge>(kToBpKnowledge);
}
