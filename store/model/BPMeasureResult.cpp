/*
 * Describes the BPMeasureResult entity: twenty-five attributes, two to-one owner links and three
 * indexes. The owner links are to User, with inverse bpMeasureResult, and to MemberUser, with
 * inverse bpMeasureReasult. The indexes cover each owner with bpMeasureDate, and bpDataID. The
 * accessors for both owner links are also defined here.
 */
#include "store/model/BPMeasureResult.h"

#include "store/model/MemberUser.h"
#include "store/model/User.h"

objectstore::EntityDescription BPMeasureResult::entityDescription() {
  // A new reading starts with the placeholders: no mood, no activity, no answer on medicine, no weather.
  using Type = objectstore::AttributeType;
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<BPMeasureResult>(); });
  builder.attribute(kSys, "sys", Type::Integer)
      .attribute(kDia, "dia", Type::Integer)
      .attribute(kPulse, "pulse", Type::Integer)
      .attribute(kIsIHB, "isIHB", Type::Flag)
      .attribute(kWHO, "wHO", Type::Integer)
      .attribute(kBpMeasureDate, "bpMeasureDate", Type::Date)
      .attribute(kTimezone, "timezone", Type::Integer)
      .attribute(kBpDataID, "bpDataID", Type::Text)
      .attribute(kBpModifyDate, "bpModifyDate", Type::Date)
      .attribute(kDeviceID, "deviceID", Type::Text)
      .attribute(kDeviceSource, "deviceSource", Type::Text)
      .attribute(kBpMeasureID, "bpMeasureID", Type::Text)
      .attribute(kBpResultSource, "bpResultSource", Type::Integer)
      .attribute(kWave, "wave", Type::Data)
      .attribute(kBpMood, "bpMood", Type::Integer, 0)
      .attribute(kBpState, "bpState", Type::Integer, 0)
      .attribute(kTakeMedicine, "takeMedicine", Type::Integer, -1)
      .attribute(kBpMeasureNote, "bpMeasureNote", Type::Data)
      .attribute(kBpNoteDate, "bpNoteDate", Type::Date)
      .attribute(kWeather, "weather", Type::Text, kNoWeather)
      .attribute(kLat, "lat", Type::Real)
      .attribute(kLon, "lon", Type::Real)
      .attribute(kBigGroupID, "bigGroupID", Type::Text)
      .attribute(kSmallGroupID, "smallGroupID", Type::Text)
      .attribute(kBpResultKnowledge, "bpResultKnowledge", Type::Text)
      .toOne(kToUser, "user", "User", "bpMeasureResult")
      .toOne(kToMemberUser, "memberUser", "MemberUser", "bpMeasureReasult")
      .index({"user", "bpMeasureDate"})
      .index({"memberUser", "bpMeasureDate"})
      .index({"bpDataID"});
  return builder.build();
}

std::shared_ptr<User> BPMeasureResult::user() const {
  return relatedObjectAs<User>(kToUser);
}

void BPMeasureResult::setUser(const std::shared_ptr<User>& value) {
  setRelatedObject(kToUser, value);
}

std::shared_ptr<MemberUser> BPMeasureResult::memberUser() const {
  return relatedObjectAs<MemberUser>(kToMemberUser);
}

void BPMeasureResult::setMemberUser(const std::shared_ptr<MemberUser>& value) {
  setRelatedObject(kToMemberUser, value);
}
