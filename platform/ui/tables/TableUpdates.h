#pragma once
// A batch of changes to a sectioned list (rows and sections inserted, deleted or reloaded), as a table
// receives them between beginUpdates and endUpdates: deletions and reloads name places before the batch,
// insertions places after it. It answers where a row that was there before went, and whether the counts
// the data source now reports are the ones the batch leads to.

#include <optional>
#include <set>
#include <vector>

#include "platform/ui/core/IndexPath.h"

namespace ui {

class TableUpdates {
 public:
  void insertRows(const std::vector<IndexPath>& rows) { insertedRows_.insert(rows.begin(), rows.end()); }
  void deleteRows(const std::vector<IndexPath>& rows) { deletedRows_.insert(rows.begin(), rows.end()); }
  void reloadRows(const std::vector<IndexPath>& rows) { reloadedRows_.insert(rows.begin(), rows.end()); }
  void insertSections(const std::vector<int>& sections) {
    insertedSections_.insert(sections.begin(), sections.end());
  }
  void deleteSections(const std::vector<int>& sections) {
    deletedSections_.insert(sections.begin(), sections.end());
  }
  void reloadSections(const std::vector<int>& sections) {
    reloadedSections_.insert(sections.begin(), sections.end());
  }
  bool isEmpty() const;
  void clear() { *this = {}; }

  // Where the section or row that was at `before` is after the batch; nullopt when it was deleted.
  std::optional<int> sectionAfter(int before) const;
  std::optional<IndexPath> rowAfter(const IndexPath& before) const;
  // Whether the row's cell must be asked for again: it is new, or it (or its section) was reloaded.
  bool isFresh(const IndexPath& after, const std::optional<IndexPath>& before) const;

  // Whether `newRowCounts` (per section, after the batch) follow from `oldRowCounts` and the batch.
  bool matches(const std::vector<int>& oldRowCounts, const std::vector<int>& newRowCounts) const;

 private:
  std::set<IndexPath> insertedRows_, deletedRows_, reloadedRows_;
  std::set<int> insertedSections_, deletedSections_, reloadedSections_;
};

}  // namespace ui
