#pragma once
// The entry of the measurement reminders (title "选择家人"): the account holder's family members by cloud
// user number under the heading "选择想要推送的家人", each with its name and round portrait; tapping one
// opens that member's reminder list. No member: the empty view instead of the table. No other screen opens
// it.

#include <memory>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

class MemberUser;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MearningRemindViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 50;
  static constexpr double kHeaderHeight = 50;

  MearningRemindViewController();

  void viewDidLoad() override;
  void back();
  // Lists the members, and shows the table or the empty view.
  void configureData();

  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<MemberUser>>& remindMemberArr() const { return remindMemberArr_; }
  const std::shared_ptr<ui::TableView>& remindFamilyMemberTable() const { return remindFamilyMemberTable_; }
  const std::shared_ptr<ui::Label>& noMemberLabel() const { return noMemberLabel_; }
  const std::shared_ptr<ui::ImageView>& noMemberImage() const { return noMemberImage_; }

 private:
  std::vector<std::shared_ptr<MemberUser>> remindMemberArr_;
  std::shared_ptr<ui::TableView> remindFamilyMemberTable_;
  std::shared_ptr<ui::Label> noMemberLabel_;
  std::shared_ptr<ui::ImageView> noMemberImage_;
};
