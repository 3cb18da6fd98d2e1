/*
 * Describes the FestivalActivities entity: five attributes, of which actIsView is stored as a
 * Number, and no relationships or indexes.
 */
#include "store/model/FestivalActivities.h"

objectstore::EntityDescription FestivalActivities::entityDescription() {
  using Type = objectstore::AttributeType;
  objectstore::EntityBuilder builder(kEntityName, [] { return std::make_shared<FestivalActivities>(); });
  builder.attribute(kActCode, "actCode", Type::Text)
      .attribute(kActIsView, "actIsView", Type::Number)
      .attribute(kActLimit, "actLimit", Type::Text)
      .attribute(kActState, "actState", Type::Text)
      .attribute(kEndTime, "endTime", Type::Date);
  return builder.build();
}
