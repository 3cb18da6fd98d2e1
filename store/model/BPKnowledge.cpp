/*
 * Describes the BPKnowledge entity to the object store: twelve attributes with stored names and
 * types, a to-one link to User whose inverse is User's bpKnowledge, and indexes on dataID and on
 * actCode. The user link's two accessors are also defined here.
 */
#include "store/model/BPKnowledge.h"

#include "store/model/User.h"

objectstore::EntityDescription BPKnowledge::entityDescription() {
  using Type = objectstore::AttributeType;
  // The second argument makes a new, empty BPKnowledge for this entity.
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<BPKnowledge>(); });
  // Each enum value is tied here to its stored name and type. The header's typed accessors read
  // the slot back by that same enum value.
  builder.attribute(kDataID, "dataID", Type::Integer)
      .attribute(kDataType, "dataType", Type::Text)
      .attribute(kDataTitle, "dataTitle", Type::Text)
      .attribute(kDataContent, "dataContent", Type::Text)
      .attribute(kDataUrl, "dataUrl", Type::Text)
      .attribute(kDataImageUrl, "dataImageUrl", Type::Text)
      .attribute(kDataImageData, "dataImageData", Type::Data)
      .attribute(kDataPicName, "dataPicName", Type::Text)
      .attribute(kDataTime, "dataTime", Type::Date)
      .attribute(kDataHasRead, "dataHasRead", Type::Flag)
      .attribute(kActCode, "actCode", Type::Text)
      .attribute(kDataTypeBranch, "dataTypeBranch", Type::Text)
      .toOne(kToUser, "user", "User", "bpKnowledge")
      .index({"dataID"})
      .index({"actCode"});
  return builder.build();
}

std::shared_ptr<User> BPKnowledge::user() const {
  return relatedObjectAs<User>(kToUser);
}

void BPKnowledge::setUser(const std::shared_ptr<User>& value) {
  setRelatedObject(kToUser, value);
}
