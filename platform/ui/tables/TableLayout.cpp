/*
 * Builds the vertical layout as a running total. reset places the first section below the table
 * header view, each addSection stacks one section's header, rows and footer under the previous
 * section, and finish adds the table footer view's height to the content height. Tops only grow,
 * so sections are ordered by bottom and each section's row tops ascend; sectionsBetween and
 * rowsBetween binary-search on that, and rowAt narrows rowsBetween to one point. The calls must
 * run as reset, then addSection for each section in order, then finish.
 */
#include "platform/ui/tables/TableLayout.h"

#include <algorithm>

namespace ui {

void TableLayout::reset(double tableHeaderHeight) {
  sections_.clear();
  tableHeaderHeight_ = tableHeaderHeight;
  // Both start at the header height, so with no sections the footer view sits straight under the
  // header view.
  footerTop_ = contentHeight_ = tableHeaderHeight;
}

void TableLayout::addSection(double headerHeight, const std::vector<double>& rowHeights,
                             double footerHeight) {
  Section section;
  // A section begins where the previous one ended; that end is kept in footerTop_.
  section.top = footerTop_;
  section.headerHeight = headerHeight;
  double y = section.top + headerHeight;
  for (double height : rowHeights) {
    section.rowTops.push_back(y);
    section.rowHeights.push_back(height);
    y += height;
  }
  section.footerHeight = footerHeight;
  section.bottom = y + footerHeight;
  // contentHeight_ already holds the sections' total here, so a layout that never reaches finish
  // still reports a usable height.
  footerTop_ = contentHeight_ = section.bottom;
  sections_.push_back(std::move(section));
}

void TableLayout::finish(double tableFooterHeight) {
  // footerTop_ stays at the last section's bottom, which is where the table footer view is placed.
  contentHeight_ = footerTop_ + tableFooterHeight;
}

int TableLayout::numberOfRows(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowTops.size());
}

std::pair<double, double> TableLayout::rowExtent(const IndexPath& indexPath) const {
  if (indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section)) return {0, 0};
  const Section& section = sections_[indexPath.section];
  return {section.rowTops[indexPath.row], section.rowHeights[indexPath.row]};
}

std::pair<double, double> TableLayout::headerExtent(int section) const {
  if (section < 0 || section >= numberOfSections()) return {0, 0};
  return {sections_[section].top, sections_[section].headerHeight};
}

std::pair<double, double> TableLayout::footerExtent(int section) const {
  if (section < 0 || section >= numberOfSections()) return {0, 0};
  const Section& s = sections_[section];
  // The footer is the last footerHeight points of the section.
  return {s.bottom - s.footerHeight, s.footerHeight};
}

std::pair<double, double> TableLayout::sectionExtent(int section) const {
  if (section < 0 || section >= numberOfSections()) return {0, 0};
  return {sections_[section].top, sections_[section].bottom - sections_[section].top};
}

std::vector<int> TableLayout::sectionsBetween(double top, double bottom) const {
  std::vector<int> found;
  // Finds the first section whose bottom lies below `top`. For example, with bottoms 100 and 300,
  // top 100 gives the second section, because a section that ends exactly at `top` does not
  // overlap the band.
  auto first = std::upper_bound(sections_.begin(), sections_.end(), top,
                                [](double y, const Section& s) { return y < s.bottom; });
  // Sections are then taken in order until one starts at or below `bottom`.
  for (auto it = first; it != sections_.end() && it->top < bottom; ++it) {
    found.push_back(static_cast<int>(it - sections_.begin()));
  }
  return found;
}

std::vector<IndexPath> TableLayout::rowsBetween(double top, double bottom) const {
  std::vector<IndexPath> rows;
  for (int s : sectionsBetween(top, bottom)) {
    const Section& section = sections_[s];
    // The first row whose bottom lies below `top`.
    auto first =
        std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top) - section.rowTops.begin();
    // upper_bound finds the first row starting after `top`, and the row before it may still reach
    // past `top`. For example, with tops 0, 44 and 88 and heights of 44, top 50 first gives row 2,
    // then steps back to row 1 because 44 + 44 > 50.
    if (first > 0 && section.rowTops[first - 1] + section.rowHeights[first - 1] > top) --first;
    for (auto r = first; r < static_cast<long>(section.rowTops.size()) && section.rowTops[r] < bottom; ++r) {
      rows.push_back({s, static_cast<int>(r)});
    }
  }
  return rows;
}

std::optional<IndexPath> TableLayout::rowAt(double y) const {
  // A band 0.001 tall turns the range query into a point query. The check that follows leaves out
  // a row that ends exactly at y, and any row of zero height.
  for (const IndexPath& row : rowsBetween(y, y + 0.001)) {
    auto [top, height] = rowExtent(row);
    if (y >= top && y < top + height) return row;
  }
  return std::nullopt;
}

}  // namespace ui
