/*
 * Merges one page in two steps. heldReadingsNamedBy collects the page's identifiers and fetches
 * the owner's readings that carry them. applyPageChanges indexes those readings, walks the records
 * in page order and calls the owner's callbacks. Each inserted reading joins the index, so a later
 * record in the same page with the same identifier acts on that new reading rather than inserting
 * a second.
 */
#include "store/merge/PageChanges.h"

#include "store/merge/PageIndex.h"

namespace cloudmerge {
namespace {

// Any other ChangeType value leaves a held reading alone and inserts nothing.
enum ChangeType : int { kAdded = 1, kDeleted = 2, kChanged = 3 };

const platform::Value* identifierOf(const platform::Value& record) {
  const platform::Value& identifier = record["PhoneDataID"];
  // Only non-empty text counts, so a numeric or empty PhoneDataID is treated as absent.
  return identifier.isString() && !identifier.string().empty() ? &identifier : nullptr;
}

}  // namespace

Readings heldReadingsNamedBy(const platform::Array& records,
                             const std::shared_ptr<objectstore::ManagedObject>& owner,
                             const char* ownerRelationship, objectstore::Context& context) {
  platform::Array identifiers;
  identifiers.reserve(records.size());
  for (const platform::Value& record : records)
    if (const platform::Value* identifier = identifierOf(record)) identifiers.push_back(*identifier);
  // With no identifiers there is nothing to match, and the store is not queried.
  if (identifiers.empty()) return {};
  objectstore::FetchRequest request;
  // Both conditions must hold: the reading is linked to this owner through ownerRelationship, and
  // its bpDataID is one of the page's identifiers.
  request.predicate = objectstore::Predicate::related(ownerRelationship, owner) &&
                      objectstore::Predicate::in("bpDataID", std::move(identifiers));
  return context.fetch<BPMeasureResult>(request);
}

Readings applyPageChanges(const platform::Array& records, const Readings& held, objectstore::Context& context,
                          const ReadingOwner& owner) {
  PageIndex index(held);
  Readings inserted;
  for (const platform::Value& record : records) {
    const platform::Value* identifier = identifierOf(record);
    if (!identifier) continue;
    int change = record["ChangeType"].intValue();
    if (auto reading = index.find(identifier->string())) {
      if (change == kAdded) owner.check(record, reading);
      // The removed reading stays in the index. A later added record with its identifier therefore
      // goes to check rather than to an insert.
      if (change == kDeleted) owner.remove(reading);
      if (change == kChanged) owner.write(record, reading);
    } else if (change == kAdded || change == kChanged) {
      auto reading = context.insertNewObject<BPMeasureResult>();
      owner.write(record, reading);
      owner.add(reading);
      // Indexed after it is written and added, so a repeat of this identifier later in the page
      // finds this reading.
      index.addInserted(identifier->string(), reading);
      inserted.push_back(reading);
    }
  }
  return inserted;
}

}  // namespace cloudmerge
