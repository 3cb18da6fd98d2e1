/*
 * Records a batch of row and section changes in ordered sets and maps positions from before the
 * batch to after it. sectionAfter subtracts the deleted sections that come before a position, then
 * adds one for each inserted section at or before it. rowAfter does the same within a section,
 * counting deletions in the old section and insertions in the new one. matches uses these mappings
 * to check that the data source's new per-section row counts follow from the old counts and the
 * batch.
 */
#include "platform/ui/tables/TableUpdates.h"

#include <algorithm>

namespace ui {

bool TableUpdates::isEmpty() const {
  return insertedRows_.empty() && deletedRows_.empty() && reloadedRows_.empty() &&
         insertedSections_.empty() && deletedSections_.empty() && reloadedSections_.empty();
}

std::optional<int> TableUpdates::sectionAfter(int before) const {
  if (deletedSections_.contains(before)) return std::nullopt;
  // Deletions name old indices, so only those below `before` shift it up.
  int index = before - static_cast<int>(std::count_if(deletedSections_.begin(), deletedSections_.end(),
                                                      [&](int deleted) { return deleted < before; }));
  // Inserted sections are places after the batch: each one at or before the index pushes it down.
  for (int inserted : insertedSections_) {
    // The set iterates in ascending order, so an insert can push the index onto the next inserted
    // index. For example, with inserted {1, 2}, index 1 becomes 2, then 3.
    if (inserted <= index) ++index;
  }
  return index;
}

std::optional<IndexPath> TableUpdates::rowAfter(const IndexPath& before) const {
  auto section = sectionAfter(before.section);
  // A row in a deleted section, or a row deleted itself, has no place after the batch.
  if (!section || deletedRows_.contains(before)) return std::nullopt;
  int row = before.row -
            static_cast<int>(std::count_if(deletedRows_.begin(), deletedRows_.end(), [&](const IndexPath& d) {
              // Deleted rows are matched against the old section number.
              return d.section == before.section && d.row < before.row;
            }));
  for (const IndexPath& inserted : insertedRows_) {
    // Inserted rows are matched against the new section number, since insertions name places after
    // the batch.
    if (inserted.section == *section && inserted.row <= row) ++row;
  }
  return IndexPath{*section, row};
}

bool TableUpdates::isFresh(const IndexPath& after, const std::optional<IndexPath>& before) const {
  // A row with no place before the batch is new, so its cell must be made.
  if (!before) return true;
  return reloadedRows_.contains(*before) || reloadedSections_.contains(before->section) ||
         insertedRows_.contains(after);
}

bool TableUpdates::matches(const std::vector<int>& oldRowCounts, const std::vector<int>& newRowCounts) const {
  int oldSections = static_cast<int>(oldRowCounts.size());
  int expectedSections =
      oldSections - static_cast<int>(deletedSections_.size()) + static_cast<int>(insertedSections_.size());
  // The section count must change by exactly the number of inserted sections minus deleted ones.
  if (expectedSections != static_cast<int>(newRowCounts.size())) return false;
  for (int deleted : deletedSections_) {
    if (deleted < 0 || deleted >= oldSections) return false;
  }
  for (int inserted : insertedSections_) {
    if (inserted < 0 || inserted >= expectedSections) return false;
  }
  for (const IndexPath& deleted : deletedRows_) {
    if (deleted.section < 0 || deleted.section >= oldSections || deleted.row < 0 ||
        deleted.row >= oldRowCounts[deleted.section])
      return false;
  }
  // Each old section that survives must end with its old count minus its deleted rows plus the
  // rows inserted at its new index. For example, old counts {3, 2}, deleted (0,1) and inserted
  // (1,0) require the new counts {2, 3}.
  for (int before = 0; before < oldSections; ++before) {
    auto after = sectionAfter(before);
    if (!after) continue;
    int deleted = static_cast<int>(std::count_if(deletedRows_.begin(), deletedRows_.end(),
                                                 [&](const IndexPath& d) { return d.section == before; }));
    int inserted = static_cast<int>(std::count_if(insertedRows_.begin(), insertedRows_.end(),
                                                  [&](const IndexPath& i) { return i.section == *after; }));
    if (oldRowCounts[before] - deleted + inserted != newRowCounts[*after]) return false;
  }
  // Inserted rows are checked against the new counts, so an insertion past a section's new end
  // fails.
  for (const IndexPath& inserted : insertedRows_) {
    if (inserted.section < 0 || inserted.section >= expectedSections || inserted.row < 0 ||
        inserted.row >= newRowCounts[inserted.section])
      return false;
  }
  return true;
}

}  // namespace ui
