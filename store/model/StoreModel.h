#pragma once
// The application's object model "Nuvexa_Domivara": User, MemberUser, BPMeasureResult, MeasureRemind,
// BPKnowledge and FestivalActivities with their relationships. Raise kVersion whenever an entity gains an
// attribute; stores of older versions are brought up to date when opened, keeping their rows.

#include <memory>
#include <vector>

#include "store/objectstore/Model.h"

class StoreModel {
 public:
  static constexpr const char* kName = "Nuvexa_Domivara";
  static constexpr int kVersion = 1;

  static std::vector<objectstore::EntityDescription> entities();
  // Built once and shared.
  static std::shared_ptr<const objectstore::Model> current();
};
