#pragma once
// A reading list: every reading of the current person (the chosen family member, else the account holder,
// decided at each rebuild), one section per day, newest day and newest reading first. A row tap opens the
// reading's result screen; a pull asks the cloud for new readings and rebuilds 2.0 s later; the right bar
// button switches an edit mode that marks rows (one by one or all) and deletes them after a confirmation;
// outside it a swipe deletes one reading at once. Deletions are queued for the cloud by the saver and
// announced with "BPHistoryViewShouldRefresh". The blood-pressure and pulse lists are this screen with
// their own ReadingListKind.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BPHistory/lists/ReadingDays.h"
#include "BPHistory/lists/ReadingListKind.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

namespace ui {
class Button;
class ImageView;
class Label;
class PullToRefreshHeader;
}  // namespace ui

class TrendListTableViewCell;

class ReadingListViewController : public ui::ViewController,
                                  public ui::TableViewEditingDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr double kRefreshSeconds = 2.0;
  static constexpr double kRowHeight = 50;
  static constexpr double kHeaderHeight = 30;
  static constexpr double kEditBarHeight = 44;

  ~ReadingListViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Rebuilds sections and rows from the store and reloads the table; the marks and select-all end.
  void configureReasultList();
  // "Edit" while the person has readings, else no right bar button.
  void refreshRightButton();
  // Attaches the pull-to-refresh control; a release runs headerRereshing.
  void setupRefresh();
  void headerRereshing();
  void back();

  // Edit mode and deletion (ReadingListEditing.cpp).
  void editButtonClick();
  void deleteData();
  void setEditing(bool editing, bool animated) override;
  void seletedMeasureResult();
  void deSeletedMeasureResult();
  void deleteSeletedMeasureResult();
  lists::Readings deleteSeletedMeasureResultDataWithIndexPathArray() const;

  // TableViewDataSource and TableViewDelegate.
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  bool tableViewCanEditRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                    ui::TableViewCellEditingStyle style,
                                                    const ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& tableView, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidDeselectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // State, as tests and the history page see it.
  const lists::Readings& bpReasultArr() const { return days_.all; }
  const std::vector<platform::Date>& bpDatetArr() const { return days_.days; }
  const std::vector<lists::Readings>& bpResultByDayArray() const { return days_.byDay; }
  const std::optional<std::vector<ui::IndexPath>>& selectIndexArray() const { return selectIndexArray_; }
  bool isEdit() const { return isEdit_; }
  bool allSelected() const { return allSelected_; }
  bool refreshingFlag() const { return refreshingFlag_; }
  ui::TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
  double screenHeight() const { return screenHeight_; }
  double screenHeightNormal() const { return screenHeightNormal_; }
  const std::shared_ptr<ui::TableView>& table() const { return table_; }
  const std::shared_ptr<ui::PullToRefreshHeader>& refreshHeader() const { return refreshHeader_; }
  const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }

 protected:
  explicit ReadingListViewController(const lists::ReadingListKind& kind);
  // The cloud user number of the member the history page shows, kept for the page's sake.
  void setMemberUserID(std::optional<std::int64_t> number) { memberUserID_ = number; }

 private:
  void configureCell(TrendListTableViewCell& cell, const BPMeasureResult& reading) const;
  void buildEditBar();
  void layOutForEditing();
  void endSelectAll();
  // A tap on a row in edit mode marks it, or unmarks it when it was marked.
  void toggleMark(const ui::IndexPath& indexPath);
  void setRightButtonTitle(const std::string& key);
  void confirmedDeletion();
  // Deletes through the saver for the current person: queued with change type 2, detached, saved.
  static void deleteReadings(const lists::Readings& readings);
  void finishDeletion();

  const lists::ReadingListKind& kind_;
  std::optional<std::int64_t> memberUserID_;
  lists::ReadingDays days_;
  std::optional<std::vector<ui::IndexPath>> selectIndexArray_ = std::vector<ui::IndexPath>{};
  bool isEdit_ = false;
  bool allSelected_ = false;
  bool refreshingFlag_ = false;
  ui::TableViewCellEditingStyle editingStyle_ = ui::TableViewCellEditingStyle::Delete;
  double screenHeight_ = 0;
  double screenHeightNormal_ = 0;
  platform::TimerRef refreshEnd_;

  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Label> noDataLabel_;
  std::shared_ptr<ui::PullToRefreshHeader> refreshHeader_;
  std::shared_ptr<ui::Label> leftAndrightLabel_;
  std::shared_ptr<ui::ImageView> leftAndrightImageView_;
  std::shared_ptr<ui::Button> leftButton_, rightButton_;
};
