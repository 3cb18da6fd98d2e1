/*
 * Describes the MeasureRemind entity: six attributes, of which remindTime is stored as a Number,
 * and to-one links to User and MemberUser, each with measureRemind as the inverse. The accessors
 * for both links are defined here, so the header needs only forward declarations.
 */
#include "store/model/MeasureRemind.h"

#include "store/model/MemberUser.h"
#include "store/model/User.h"

objectstore::EntityDescription MeasureRemind::entityDescription() {
  using Type = objectstore::AttributeType;
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<MeasureRemind>(); });
  builder.attribute(kRemindID, "remindID", Type::Text)
      .attribute(kDays, "days", Type::Text)
      .attribute(kModel, "model", Type::Text)
      .attribute(kRemark, "remark", Type::Text)
      .attribute(kRemindTS, "remindTS", Type::Date)
      .attribute(kRemindTime, "remindTime", Type::Number)
      .toOne(kToUser, "user", "User", "measureRemind")
      .toOne(kToMemberUser, "memberUser", "MemberUser", "measureRemind");
  return builder.build();
}

std::shared_ptr<User> MeasureRemind::user() const {
  return relatedObjectAs<User>(kToUser);
}

void MeasureRemind::setUser(const std::shared_ptr<User>& value) {
  setRelatedObject(kToUser, value);
}

std::shared_ptr<MemberUser> MeasureRemind::memberUser() const {
  return relatedObjectAs<MemberUser>(kToMemberUser);
}

void MeasureRemind::setMemberUser(const std::shared_ptr<MemberUser>& value) {
  setRelatedObject(kToMemberUser, value);
}
