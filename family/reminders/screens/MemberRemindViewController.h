#pragma once
// The reminder list of one family member (title "测量提醒"): three fixed sample rows, an add button that
// opens the reminder editor, a row tap that opens it on an existing reminder, and an edit mode (right bar
// button, shown while the account holder has readings) in which rows can be swiped for deletion, though none
// is ever removed. Opening it exchanges the member's reminder configuration with the cloud
// (ReminderConfiguration.h). Only the reminder member picker opens it.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

class MemberUser;

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class MemberRemindViewController : public ui::ViewController,
                                   public ui::TableViewEditingDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr int kRowCount = 3;

  MemberRemindViewController();

  // Set by the opener before the view loads.
  void setRemindMemberUser(std::shared_ptr<MemberUser> member) { remindMemberUser_ = std::move(member); }
  const std::shared_ptr<MemberUser>& remindMemberUser() const { return remindMemberUser_; }

  void viewDidLoad() override;
  void back();
  void addNewRemindButtonPressed();
  // "Edit" while the account holder has a stored reading (edit mode ends); nothing otherwise.
  void refreshRightButton();
  void editButtonClick();
  // Turns the table's editing over, animated.
  void deleteData();

  // The table; rows are editable because the page commits edits.
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                    ui::TableViewCellEditingStyle style,
                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewWillBeginEditingRowAtIndexPath(ui::TableView& tableView,
                                               const ui::IndexPath& indexPath) override;
  void tableViewDidEndEditingRowAtIndexPath(ui::TableView& tableView,
                                            const ui::IndexPath& indexPath) override;

  bool isEditMode() const { return editMode_; }
  bool isSwipeOpen() const { return swipeOpen_; }
  const std::shared_ptr<ui::TableView>& alarmTableView() const { return alarmTableView_; }
  const std::shared_ptr<ui::Button>& addNewRemindButton() const { return addNewRemindButton_; }
  const std::shared_ptr<ui::ImageView>& alarmImageView() const { return alarmImageView_; }
  const std::shared_ptr<ui::Label>& noAlarmLabel() const { return noAlarmLabel_; }

 private:
  void setRightButton(const std::string& key);
  void openEditor(const std::string& pageFrom);

  std::shared_ptr<MemberUser> remindMemberUser_;
  bool editMode_ = false;
  bool swipeOpen_ = false;
  std::shared_ptr<ui::TableView> alarmTableView_;
  std::shared_ptr<ui::Button> addNewRemindButton_;
  std::shared_ptr<ui::ImageView> alarmImageView_;
  std::shared_ptr<ui::Label> noAlarmLabel_;
};
