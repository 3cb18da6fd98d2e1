#pragma once
// A reminder row: one title in black light 15 points that shrinks to fit, between the separator lines of its
// draw type. The reminder list's and the repeat page's cells are this row with their own interface files.
// A row is made with its title and never handed to another row (it carries no reuse identifier), so that a
// reload does not show one weekday's title on another's row.

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class RemindTitleCell : public ui::TableViewCell {
 public:
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::ImageView>& topLineImageView() const { return topLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomLineImageView() const { return bottomLineImageView_; }

 protected:
  RemindTitleCell();
  // Loads the cell's interface file into `cell` and shows the title and lines; null when the file is missing.
  template <class Cell>
  static std::shared_ptr<Cell> load(const std::string& interfaceName, const std::string& title,
                                    unsigned drawType) {
    auto cell = std::make_shared<Cell>();
    if (!loadInto(interfaceName, cell)) return nullptr;
    cell->showTitle(title, drawType);
    return cell;
  }
  void showTitle(const std::string& title, unsigned drawType);

 private:
  static bool loadInto(const std::string& interfaceName, const std::shared_ptr<RemindTitleCell>& cell);
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> topLineImageView_, bottomLineImageView_;
};
