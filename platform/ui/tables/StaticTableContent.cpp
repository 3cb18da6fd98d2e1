/*
 * Serves fixed sections of rows to a table view: counts, header and footer titles and cells all
 * come from the sections given at construction. Every cell is reused under one identifier and
 * refilled from its row each time it is asked for.
 */
#include "platform/ui/tables/StaticTableContent.h"

#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

// One identifier serves every row because all cells share a single style and every field is
// rewritten on reuse.
const std::string kReuseIdentifier = "StaticTableContentRow";

}  // namespace

int StaticTableContent::numberOfSectionsInTableView(TableView&) {
  return static_cast<int>(sections_.size());
}

int StaticTableContent::tableViewNumberOfRowsInSection(TableView&, int section) {
  // A section past the end counts as empty instead of indexing beyond the vector.
  return section < static_cast<int>(sections_.size()) ? static_cast<int>(sections_[section].rows.size()) : 0;
}

std::shared_ptr<TableViewCell> StaticTableContent::tableViewCellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier);
  // A reused cell still shows an earlier row, so every shown field below is overwritten.
  if (!cell) cell = std::make_shared<TableViewCell>(cellStyle_, kReuseIdentifier);
  // Unchecked: the table must ask only for rows within the counts reported above.
  const Row& row = sections_[indexPath.section].rows[indexPath.row];
  cell->textLabel()->setText(row.text);
  // Some cell styles have no detail label; the detail text is then dropped.
  if (auto detail = cell->detailTextLabel()) detail->setText(row.detail);
  cell->imageView()->setImage(row.image);
  cell->setAccessoryType(row.accessory);
  return cell;
}

std::optional<std::string> StaticTableContent::tableViewTitleForHeaderInSection(TableView&, int section) {
  return section < static_cast<int>(sections_.size()) ? sections_[section].header : std::nullopt;
}

std::optional<std::string> StaticTableContent::tableViewTitleForFooterInSection(TableView&, int section) {
  return section < static_cast<int>(sections_.size()) ? sections_[section].footer : std::nullopt;
}

}  // namespace ui
