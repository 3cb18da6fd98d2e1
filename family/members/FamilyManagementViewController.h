#pragma once
// The family page ("家人管理"), opened from the Me page's "我的亲友": the account holder's family members
// with portrait and name, by cloud user number. Each opening asks the cloud for the family under the
// progress overlay; a row opens the member's editor, the add bar an empty one, and edit mode deletes a
// member at the cloud after a confirmation. The deletion is split into FamilyManagementDelete.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "family/support/CloudWait.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/tables/TableViewProtocols.h"

class MemberUser;

namespace ui {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace ui

class FamilyManagementViewController : public ui::ViewController,
                                       public ui::TableViewEditingDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::AlertViewDelegate {
 public:
  static constexpr int kDeleteAlertTag = 1000;
  static constexpr double kRowHeight = 50;

  FamilyManagementViewController();
  ~FamilyManagementViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void back();
  void uploadMemberSuccess();
  void refreshRightButton();
  void editButtonClick();
  void configureData();
  void addFamilyMemberButtonPressed();
  void deleteData();
  void setEditing(bool editing, bool animated) override;

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  bool tableViewCanEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                    ui::TableViewCellEditingStyle style,
                                                    const ui::IndexPath& indexPath) override;
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

  const std::vector<std::shared_ptr<MemberUser>>& memberArr() const { return memberArr_; }
  bool isEditSelect() const { return editSelect_; }

 private:
  void openEditor(const char* pageFrome, std::shared_ptr<MemberUser> member);
  void showPortrait(const std::shared_ptr<ui::ImageView>& view, const std::shared_ptr<MemberUser>& member);
  void keepPortrait(std::int64_t member, const ui::ImagePtr& image);
  // ---- Deletion (FamilyManagementDelete.cpp) ----
  void sendDelete(const std::shared_ptr<MemberUser>& member);
  void memberDeleted(std::int64_t member);
  void deleteRefused();

  std::vector<std::shared_ptr<MemberUser>> memberArr_;
  std::shared_ptr<ui::TableView> familyMemberTable_;
  std::shared_ptr<ui::Label> noFamilyMemberLabel_;
  std::shared_ptr<ui::ImageView> noFamilyMemberImage_;
  std::shared_ptr<ui::View> addMemberView_;
  bool editSelect_ = false;
  ui::TableViewCellEditingStyle editingStyle_ = ui::TableViewCellEditingStyle::None;
  std::size_t curRow_ = 0;
  // The member the delete confirmation asks about, and the one whose deletion the cloud has not answered
  // yet (one at a time).
  std::shared_ptr<MemberUser> confirming_;
  std::shared_ptr<MemberUser> deleting_;
  CloudWait cloudWait_;
};
