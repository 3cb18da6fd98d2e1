/*
 * Lists the six entity descriptions and builds from them the one shared model, named and versioned
 * by the header's constants.
 */
#include "store/model/StoreModel.h"

#include "store/model/BPKnowledge.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/FestivalActivities.h"
#include "store/model/MeasureRemind.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"

std::vector<objectstore::EntityDescription> StoreModel::entities() {
  return {User::entityDescription(),
          MemberUser::entityDescription(),
          BPMeasureResult::entityDescription(),
          MeasureRemind::entityDescription(),
          BPKnowledge::entityDescription(),
          FestivalActivities::entityDescription()};
}

std::shared_ptr<const objectstore::Model> StoreModel::current() {
  // Function-local static: built on the first call, initialized once even under concurrent first
  // calls, then the same const model is handed to every caller.
  static const std::shared_ptr<const objectstore::Model> model =
      std::make_shared<const objectstore::Model>(kName, kVersion, entities());
  return model;
}
