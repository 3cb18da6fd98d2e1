/*
 * RecordingTableSource answers the table from `sections`, whose outer index is the section and
 * inner index the row, so tests change the rows by editing that vector and then telling the table.
 * Cells are dequeued under the identifier "Row" and made only when none is free, and `cellsMade`
 * counts the made ones so tests can check reuse. Each delegate call the table makes is appended to
 * `events` as text built by `describe`, and tests compare that log in order. All settings are
 * public fields that tests set between calls.
 */
#pragma once
// A table's data source and delegate for tests: rows named by text, standard cells reused under one
// identifier, and a log of what the table told it.

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/UiTestSupport.h"

namespace uitest {

// Names run from 0, so rows("A", 3) gives A0, A1, A2; a count of zero or less gives no rows.
inline std::vector<std::string> rows(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Joins the words, a space and the path as IndexPath prints itself, giving entries such as "select
// (0, 1)" that the tests compare against.
inline std::string describe(const std::string& what, const ui::IndexPath& path) {
  std::ostringstream text;
  text << what << " " << path;
  return text.str();
}

class RecordingTableSource : public ui::TableViewEditingDataSource, public ui::TableViewDelegate {
 public:
  int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(sections.size()); }
  // The section is not range-checked, so the table must only ask for sections that `sections`
  // still holds.
  int tableViewNumberOfRowsInSection(ui::TableView&, int section) override {
    return static_cast<int>(sections[section].size());
  }
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& path) override {
    // A free cell is taken first and only a miss makes a new one, so `cellsMade` grows only when
    // no cell could be reused.
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) {
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
      ++cellsMade;
    }
    // The text is set on every return, reused or new, so a reused cell never keeps the text of the
    // row it showed before.
    cell->textLabel()->setText(sections[path.section][path.row]);
    return cell;
  }
  // `headerTitles` may be shorter than `sections`; sections past its end get no title.
  std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView&, int section) override {
    if (section < static_cast<int>(headerTitles.size())) return headerTitles[section];
    return std::nullopt;
  }
  double tableViewHeightForHeaderInSection(ui::TableView&, int) override { return headerHeight; }
  // Every row gives the same answer, so flipping `editable` changes all rows at once.
  bool tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return editable; }
  ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(ui::TableView&,
                                                                       const ui::IndexPath&) override {
    return editingStyle;
  }
  // A committed delete removes the row, and its section when that was the last row.
  void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                    const ui::IndexPath& path) override {
    // Any style other than Delete is logged as an insert.
    events.push_back(
        describe(style == ui::TableViewCellEditingStyle::Delete ? "commit delete" : "commit insert", path));
    // Inserts and disabled deletes are only logged, so the rows stay as they were.
    if (style != ui::TableViewCellEditingStyle::Delete || !deletesOnCommit) return;
    sections[path.section].erase(sections[path.section].begin() + path.row);
    // The data is changed before the table is told, so the counts it reads back already match; a
    // section left empty is dropped whole, e.g. deleting A0 from a one-row A makes B section 0.
    if (sections[path.section].empty()) {
      sections.erase(sections.begin() + path.section);
      table.deleteSections({path.section}, ui::TableViewRowAnimation::Fade);
    } else {
      table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
    }
  }
  std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&,
                                                                 const ui::IndexPath& path) override {
    // With no `redirect` the row is selected as tapped; a `redirect` may name another row or
    // return nullopt to refuse.
    return redirect ? redirect(path) : path;
  }
  void tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events.push_back(describe("select", path));
  }
  void tableViewDidDeselectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events.push_back(describe("deselect", path));
  }
  void tableViewWillBeginEditingRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events.push_back(describe("will begin editing", path));
  }
  void tableViewDidEndEditingRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    events.push_back(describe("did end editing", path));
  }

  std::vector<std::vector<std::string>> sections;
  std::vector<std::string> headerTitles;
  double headerHeight = 0;
  bool editable = false;
  bool deletesOnCommit = true;
  ui::TableViewCellEditingStyle editingStyle = ui::TableViewCellEditingStyle::Delete;
  std::function<std::optional<ui::IndexPath>(ui::IndexPath)> redirect;
  std::vector<std::string> events;
  int cellsMade = 0;
};

}  // namespace uitest
