/*
 * Runs the device list. The controller is registered as an interface owner and as a screen, and it
 * is its table's data source and delegate. The table is reloaded on each connection-state
 * notification. Rows come from BoundMonitor: there is at most one, filled from
 * boundMonitorRowCard. Deleting the row unbinds the monitor, stops the KA10L search and posts the
 * stop notification. Tapping the row while the monitor is connected first keeps the live driver in
 * myKa10L_ and then asks that driver for its battery level. The info page is pushed from the
 * answer.
 */
#include "app/devices/NXDeviceManagerViewController.h"

#include "app/devices/BoundMonitor.h"
#include "app/devices/NXDeviceInfoViewController.h"
#include "app/devices/NXDeviceManagerTableViewCell.h"
#include "common/defaults/BoundMonitorDefaults.h"
#include "common/notifications/MonitorNotifications.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::InterfaceOwnerRegistration kNXDeviceManagerViewControllerInterface(
    "NXDeviceManagerViewController", [] { return std::make_shared<NXDeviceManagerViewController>(); });

// Draw type 2 of NXDeviceManagerTableViewCell, which shows both divider lines.
constexpr std::uint64_t kBothLines = 2;

// Lets the shell open the list by name. The screen arguments are ignored.
const ScreenRegistration kDeviceListScreen("NXDeviceManagerViewController", [](const ScreenArguments&) {
  return std::make_shared<NXDeviceManagerViewController>();
});

}  // namespace

NXDeviceManagerViewController::NXDeviceManagerViewController()
    : ViewController("NXDeviceManagerViewController") {
  outlet("deviceManagerListTable", deviceManagerListTable_);
  outlet("noDeviceLabel", noDeviceLabel_);
}

NXDeviceManagerViewController::~NXDeviceManagerViewController() {
  // Removes the observer that viewDidLoad registered with this pointer.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NXDeviceManagerViewController::viewDidLoad() {
  // Sets the home page index to 2 while the list is shown. back sets it to 1 again.
  setHomeCurrentPage(2);
  showPageTitle(*this, "我的设备", [this] { back(); });
  deviceManagerListTable_->setDataSource(weakAs<ui::TableViewDataSource>());
  deviceManagerListTable_->setDelegate(weakAs<ui::TableViewDelegate>());
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshKA10LConnectStateNotification,
      [this](const platform::Notification&) { refreshKA10LConnectState(); }, nullptr, weak_from_this());
  // The first reload, so the row shows the current state before any notification arrives.
  refreshKA10LConnectState();
}

void NXDeviceManagerViewController::back() {
  setHomeCurrentPage(1);
  popPage(*this);
}

void NXDeviceManagerViewController::refreshKA10LConnectState() {
  deviceManagerListTable_->reloadData();
}

// ---- The list ----

int NXDeviceManagerViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  // There is one row while a monitor is bound and none otherwise.
  return hasBoundMonitor() ? 1 : 0;
}

double NXDeviceManagerViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

double NXDeviceManagerViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

std::shared_ptr<ui::View> NXDeviceManagerViewController::tableViewViewForHeaderInSection(ui::TableView&,
                                                                                         int) {
  // The header spans the screen width and is kHeaderHeight (30) high. Its title sits 20 points in
  // from the left and is 300 points wide.
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::bounds().width(), kHeaderHeight});
  header->setBackgroundColor(ui::Color::rgb(248, 248, 248));
  auto title = std::make_shared<ui::Label>(ui::Rect{20, 0, 300, kHeaderHeight});
  title->setText("蓝牙血压计");
  title->setFont(ui::Font::systemFont(13));
  title->setBackgroundColor(ui::Color::clearColor());
  title->setTextAlignment(ui::TextAlignment::Left);
  title->setTextColor(ui::Color::rgb(102, 102, 102));
  header->addSubview(title);
  return header;
}

std::shared_ptr<ui::TableViewCell> NXDeviceManagerViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&) {
  // A reused cell is preferred. Only when none is free is a new one built from the interface file,
  // with both lines shown.
  auto cell = std::dynamic_pointer_cast<NXDeviceManagerTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(kDeviceManagerCellIdentifier));
  if (!cell)
    cell =
        NXDeviceManagerTableViewCell::initWithTitle(platform::localized("上午 08:30"), 0, true, kBothLines);
  // The card is read again for each cell, so a reload after a notification or an unbind shows the
  // current user defaults.
  const BoundMonitorRowCard card = boundMonitorRowCard();
  cell->bpReasultLabel()->setText(card.stateText);
  cell->bpReasultLabel()->setTextColor(card.stateColor);
  cell->heartImageView()->setImage(ui::Image::named(card.stateImage));
  cell->timeLabel()->setText(card.serial);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
  return cell;
}

bool NXDeviceManagerViewController::tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // Every row can be edited, which turns on swipe-to-delete.
  return true;
}

void NXDeviceManagerViewController::tableViewCommitEditingStyleForRowAtIndexPath(
    ui::TableView& tableView, ui::TableViewCellEditingStyle style, const ui::IndexPath&) {
  // Only the Delete style acts. Any other style is ignored.
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  // Unbinding comes first, so the reload at the end finds no bound monitor and shows zero rows.
  unbindMonitor();
  // A search still running would connect the monitor again as soon as its link drops.
  BasicCommunicationObject::basicCommunicationObject()->stopKA10L();
  // This controller is the sender of the posted stop notification.
  platform::NotificationCenter::defaultCenter().post(kStopConnectedBPNotification, this);
  tableView.reloadData();
}

// ---- The monitor page ----

void NXDeviceManagerViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                     const ui::IndexPath& indexPath) {
  // Deselects the row with animation so it does not stay highlighted, even when the tap does
  // nothing else.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (!isMonitorConnected()) return;
  // getDevicebatteryInfo relies on the myKa10L_ that this call sets, so the order matters.
  getKA10LDeviceinfo();
  getDevicebatteryInfo();
}

void NXDeviceManagerViewController::getKA10LDeviceinfo() {
  // When the key is missing, an empty string is used for the comparison.
  const std::string bound = platform::UserDefaults::standard().string(kKA10LSerialNumberKey).value_or("");
  // The first driver whose serial matches is kept. If none matches, myKa10L_ is not reset and
  // keeps its earlier value, which may be null or a driver from an earlier tap.
  for (const auto& driver : KA10LController::shareKA10LController()->getAllCurrentKA10LInstace()) {
    if (driver->serialNumber() == bound) {
      myKa10L_ = driver;
      return;
    }
  }
}

void NXDeviceManagerViewController::getDevicebatteryInfo() {
  // Without a kept driver nothing happens and no page opens.
  if (!myKa10L_) return;
  // The callback holds only a weak pointer, so if the list is gone by the time the answer arrives,
  // no page is pushed.
  std::weak_ptr<NXDeviceManagerViewController> weak = strongAs<NXDeviceManagerViewController>();
  myKa10L_->commandEnergy(
      [weak](int level) {
        if (!weak.lock()) return;
        auto page = std::make_shared<NXDeviceInfoViewController>();
        // The whole-number level becomes the page's percentage. For example, 57 is shown as "57%".
        page->setMybpBatteryNumber(level);
        pushPage(page);
      },
      [](std::int32_t) {});
}
