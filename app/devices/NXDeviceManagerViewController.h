#pragma once
// The device list (title "我的设备"): the one Bluetooth blood-pressure monitor bound to the phone with its
// serial number and whether it is connected now. Swiping the row and confirming unbinds the monitor and
// drops the Bluetooth connection; tapping it while connected asks the monitor for its battery level and
// opens the monitor page with the answer.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

class KA10L;

namespace ui {
class Label;
}

class NXDeviceManagerViewController : public ui::ViewController,
                                      public ui::TableViewEditingDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr double kHeaderHeight = 30;
  static constexpr double kRowHeight = 50;

  NXDeviceManagerViewController();
  ~NXDeviceManagerViewController() override;

  void viewDidLoad() override;
  void back();
  // The monitor connected or disconnected: the row shows it.
  void refreshKA10LConnectState();
  // Keeps the live driver of the bound monitor, when there is one.
  void getKA10LDeviceinfo();
  // Asks the kept driver for the battery level and opens the monitor page with the answer.
  void getDevicebatteryInfo();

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

  const std::shared_ptr<ui::TableView>& deviceManagerListTable() const { return deviceManagerListTable_; }
  const std::shared_ptr<ui::Label>& noDeviceLabel() const { return noDeviceLabel_; }
  const std::shared_ptr<KA10L>& myKa10L() const { return myKa10L_; }

 private:
  std::shared_ptr<ui::TableView> deviceManagerListTable_;
  std::shared_ptr<ui::Label> noDeviceLabel_;
  std::shared_ptr<KA10L> myKa10L_;
};
