#pragma once
// How a page of downloaded readings changes one owner's readings, alike for the account holder and for a
// family member. Each record names its reading by "PhoneDataID" and says by "ChangeType" whether it was
// added (1), deleted (2) or changed (3). A reading the owner holds is checked (added: written when the
// record is newer), removed (deleted) or written (changed); an added or changed record for a reading the
// owner lacks becomes a new reading of the owner. Records without an identifier are passed over.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"
#include "store/objectstore/Context.h"

namespace cloudmerge {

using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

// What the owner does with a record and with its readings.
struct ReadingOwner {
  std::function<void(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& reading)> check;
  std::function<void(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& reading)> write;
  std::function<void(const std::shared_ptr<BPMeasureResult>& reading)> add;
  std::function<void(const std::shared_ptr<BPMeasureResult>& reading)> remove;
};

// The owner's readings, as they are when the page begins, that the page's records name: looked up by their
// identifiers through the identifier index (not all the owner's readings). `ownerRelationship` is the
// reading's to-one relationship to its owner ("user" or "memberUser").
Readings heldReadingsNamedBy(const platform::Array& records,
                             const std::shared_ptr<objectstore::ManagedObject>& owner,
                             const char* ownerRelationship, objectstore::Context& context);

// Applies the records to the owner whose readings were `held` when the page began, inserting new readings
// into `context`. Returns the new readings.
Readings applyPageChanges(const platform::Array& records, const Readings& held, objectstore::Context& context,
                          const ReadingOwner& owner);

}  // namespace cloudmerge
