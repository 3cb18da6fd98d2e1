#pragma once
// The Discover tab, module 103 of the home screen: the morning health tips and the blood-pressure knowledge,
// each with a red dot while articles of its kind wait unread, and the frequent questions. The first two open
// the article list of their kind, the third the question-and-answer page. The table is rebuilt (and the dots
// recomputed) at every "RefreshRedDot". The tab also prepares the smart-home library's Wi-Fi connect guide
// for the maker's Wi-Fi monitor and binds what the guide reports connected; no screen shows the guide yet.

#include <memory>
#include <vector>

#include "platform/smarthome/DeviceConnectGuide.h"
#include "platform/smarthome/SmartHomeDevice.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/tables/TableView.h"

class BPLearnViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public smarthome::DeviceConnectGuideDelegate {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr double kHeaderHeight = 20;

  BPLearnViewController();
  ~BPLearnViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Rebuilds every row, so every red dot is recomputed.
  void refreshRedDot();

  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // The connect guide (BPLearnViewControllerConnectGuide.cpp): the account's device list is fetched and
  // kept; the first device of the list as kept is bound when the guide reports new devices.
  void fetchDeviceList();
  void connectGuideDidFinish(smarthome::DeviceConnectGuide& guide, const std::string& ssid,
                             const std::string& password,
                             const std::vector<smarthome::SmartHomeDevice>& devices) override;

  const std::shared_ptr<ui::TableView>& learnTable() const { return learnTable_; }
  const std::shared_ptr<smarthome::DeviceConnectGuide>& deviceConnectGuide() const {
    return deviceConnectGuide_;
  }
  const std::vector<smarthome::SmartHomeDevice>& deviceList() const { return deviceList_; }

 private:
  void setUpConnectGuide();

  std::shared_ptr<ui::TableView> learnTable_;
  std::shared_ptr<smarthome::DeviceConnectGuide> deviceConnectGuide_;
  std::vector<smarthome::SmartHomeDevice> deviceList_;
};
