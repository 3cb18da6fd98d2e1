#pragma once
// The reminder's repeat page (title "重复"): the seven weekdays, Monday first, each with a tick that a tap
// switches. The ticks are handed back to nobody.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

class ReminderRepeatViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  ReminderRepeatViewController();

  // One flag per row, top row first; set by the opener before the view loads.
  void setRepeatArray(std::vector<bool> flags) { repeatArray_ = std::move(flags); }
  const std::vector<bool>& repeatArray() const { return repeatArray_; }
  const std::vector<std::string>& weekArray() const { return weekArray_; }

  void viewDidLoad() override;
  void back();
  // Flips the row's flag (when the list has one for it) and shows the table again.
  void isSelected(int row);

  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  std::vector<bool> repeatArray_;
  std::vector<std::string> weekArray_;
  std::shared_ptr<ui::TableView> tableView_;
};
