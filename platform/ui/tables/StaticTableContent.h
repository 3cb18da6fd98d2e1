#pragma once
// Rows written out in an interface file: a table that shows them needs no data source of its own until a
// screen sets one. Each row is a standard cell (title, detail, picture, accessory).

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/graphics/Image.h"
#include "platform/ui/tables/TableViewProtocols.h"

namespace ui {

class StaticTableContent : public TableViewDataSource {
 public:
  struct Row {
    std::string text;
    std::string detail;
    ImagePtr image;
    TableViewCellAccessoryType accessory = TableViewCellAccessoryType::None;
  };
  struct Section {
    std::optional<std::string> header;
    std::optional<std::string> footer;
    std::vector<Row> rows;
  };

  StaticTableContent(std::vector<Section> sections, TableViewCellStyle cellStyle)
      : sections_(std::move(sections)), cellStyle_(cellStyle) {}

  int numberOfSectionsInTableView(TableView& tableView) override;
  int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                const IndexPath& indexPath) override;
  std::optional<std::string> tableViewTitleForHeaderInSection(TableView& tableView, int section) override;
  std::optional<std::string> tableViewTitleForFooterInSection(TableView& tableView, int section) override;

 private:
  std::vector<Section> sections_;
  TableViewCellStyle cellStyle_;
};

}  // namespace ui
