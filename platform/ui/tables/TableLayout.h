#pragma once
// Where a table's parts lie, top to bottom: the table header view, then each section's header, rows and
// footer, then the table footer view. Heights are fixed when the table reloads; lookups by position are
// binary searches, so long tables stay cheap to scroll.

#include <optional>
#include <vector>

#include "platform/ui/core/IndexPath.h"
#include "platform/ui/geometry/Geometry.h"

namespace ui {

class TableLayout {
 public:
  void reset(double tableHeaderHeight);
  void addSection(double headerHeight, const std::vector<double>& rowHeights, double footerHeight);
  void finish(double tableFooterHeight);

  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRows(int section) const;
  double contentHeight() const { return contentHeight_; }
  double tableHeaderHeight() const { return tableHeaderHeight_; }
  // Where the table footer view starts.
  double footerTop() const { return footerTop_; }

  // Vertical extents (top, height); an index outside the table gives an empty range at 0.
  std::pair<double, double> rowExtent(const IndexPath& indexPath) const;
  std::pair<double, double> headerExtent(int section) const;
  std::pair<double, double> footerExtent(int section) const;
  std::pair<double, double> sectionExtent(int section) const;

  // Rows overlapping the band from `top` to `bottom`, in order.
  std::vector<IndexPath> rowsBetween(double top, double bottom) const;
  std::optional<IndexPath> rowAt(double y) const;
  // Sections overlapping the band.
  std::vector<int> sectionsBetween(double top, double bottom) const;

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
    double footerHeight = 0;
    double bottom = 0;
  };
  std::vector<Section> sections_;
  double tableHeaderHeight_ = 0;
  double footerTop_ = 0;
  double contentHeight_ = 0;
};

}  // namespace ui
