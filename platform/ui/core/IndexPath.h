#pragma once
// A place in a sectioned list: a table's row or a collection's item within its section. Ordered by section,
// then by row.

#include <compare>
#include <ostream>

namespace ui {

struct IndexPath {
  int section = 0;
  int row = 0;

  // The same place seen as a collection's item.
  int item() const { return row; }
  static IndexPath forRow(int row, int section) { return {section, row}; }
  static IndexPath forItem(int item, int section) { return {section, item}; }

  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const IndexPath& path) {
  return out << "(" << path.section << ", " << path.row << ")";
}

}  // namespace ui
