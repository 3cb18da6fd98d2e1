#pragma once
// The Me module of the home screen: the signed-in account at the top (portrait, nickname, account name) and
// a menu of the account's pages below, each pushed onto the home screen's navigation stack. Pages of later
// parts of the application open once they are registered; until then their rows open nothing.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

struct SettingHeaderCard;

class BPSettingViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr double kHeaderSectionHeaderHeight = 34;
  static constexpr double kHeaderRowHeight = 90;
  static constexpr double kMenuRowHeight = 44;

  BPSettingViewController();
  ~BPSettingViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Fills the header again from the current account.
  void refreshThisPage();
  void gotoUserEdit();

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<ui::ScrollView>& settingScrollerView() const { return settingScrollerView_; }
  const std::shared_ptr<ui::TableView>& settingTable() const { return settingTable_; }
  const std::shared_ptr<ui::View>& userView() const { return userView_; }
  const std::shared_ptr<ui::ImageView>& userPhoto() const { return userPhoto_; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::Label>& userCloudLabel() const { return userCloudLabel_; }

 private:
  void show(const SettingHeaderCard& card);
  // Pushes the registered screen of that name, animated; nothing when none is registered.
  void push(const std::string& screenName);

  std::shared_ptr<ui::ScrollView> settingScrollerView_;
  std::shared_ptr<ui::TableView> settingTable_;
  std::shared_ptr<ui::View> userView_;
  std::shared_ptr<ui::ImageView> userPhoto_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::Label> userCloudLabel_;
};
