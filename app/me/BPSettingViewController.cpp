/*
 * Shows the Me page: a header card with the current user's name, account and photo, above a table
 * menu. The menu's rows come from the SettingMenu functions. Registered as an interface owner and
 * as the Setting home module. Each row count, cell and tap looks up the current account name, so
 * the menu follows whichever account is current. refreshThisPage fills the header at load and
 * again on each kRefreshUserImageAndNameNotification. Selections push screens made by
 * ScreenRegistry.
 */
#include "app/me/BPSettingViewController.h"

#include "app/me/PhoneScreen.h"
#include "app/me/SettingMenu.h"
#include "common/notifications/AccountNotifications.h"
#include "common/shell/HomeModules.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace vocabulary = statistics_vocabulary;

namespace {

const ui::InterfaceOwnerRegistration kBPSettingViewControllerInterface("BPSettingViewController", [] {
  return std::make_shared<BPSettingViewController>();
});

constexpr char kUserCellIdentifier[] = "CellUser";
constexpr char kMenuCellIdentifier[] = "SettingCell";
constexpr double kUserViewCornerRadius = 6;
constexpr double kUserPhotoCornerRadius = 30;
constexpr double kShortPhoneHeight = 392;
constexpr double kOtherDeviceHeight = 480;
constexpr double kScrollerTop = 44;

// The origin string is ignored, and no title-view provider is given, so the home screen shows its
// text title for this module.
const HomeModuleRegistration kSettingModule(HomePageModuleSetting, [](const std::string&) {
  return HomeModule{std::make_shared<BPSettingViewController>(), {}};
});

// Empty when there is no current user or the user has no cloud account. Row counts and row lookups
// take it as input.
std::string currentAccountName() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  return user ? user->NuvexaCloud().value_or("") : std::string();
}

}  // namespace

// viewDidLoad uses all six outlets without a null check, so the interface must supply each of
// them.
BPSettingViewController::BPSettingViewController() : ViewController("BPSettingViewController") {
  outlet("settingScrollerView", settingScrollerView_);
  outlet("settingTable", settingTable_);
  outlet("userView", userView_);
  outlet("userPhoto", userPhoto_);
  outlet("userNameLabel", userNameLabel_);
  outlet("userCloudLabel", userCloudLabel_);
}

BPSettingViewController::~BPSettingViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void BPSettingViewController::viewDidLoad() {
  // The scroller and the table share one height, 392 or 480 as isPhoneScreenHigh(480) decides, and
  // the scroller sits 44 points from the top.
  const double height = isPhoneScreenHigh(480) ? kShortPhoneHeight : kOtherDeviceHeight;
  settingScrollerView_->setFrame({0, kScrollerTop, 320, height});
  settingTable_->setFrame({0, 0, 320, height});
  settingTable_->setDataSource(weakAs<ui::TableViewDataSource>());
  settingTable_->setDelegate(weakAs<ui::TableViewDelegate>());

  userPhoto_->layer().setCornerRadius(kUserPhotoCornerRadius);
  userPhoto_->setClipsToBounds(true);
  // Filled once before observing; after that, only the notification refreshes the header.
  refreshThisPage();
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshUserImageAndNameNotification,
      [this](const platform::Notification&) { refreshThisPage(); }, nullptr, weak_from_this());
}

void BPSettingViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  StatisticsData::getRecordPage(vocabulary::kPageMe);
}

void BPSettingViewController::refreshThisPage() {
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // With no current user, the labels and photo keep whatever they showed before.
  if (!user) return;
  show(settingHeaderFor(user->name().value_or(""), user->NuvexaCloud().value_or("")));
  // A missing sex is passed as 0 together with the portrait to choose the photo.
  userPhoto_->setImage(NXUserDatabaseControllerYQ::getPhotoOfUser(user->portraitImage(),
                                                                  static_cast<int>(user->sex().value_or(0))));
}

void BPSettingViewController::show(const SettingHeaderCard& card) {
  userNameLabel_->setText(card.nickname);
  userCloudLabel_->setText(card.accountText);
  // The card decides whether the account text shrinks to fit.
  userCloudLabel_->setAdjustsFontSizeToFitWidth(card.accountShrinksToFit);
}

void BPSettingViewController::gotoUserEdit() {
  push(kProfileEditorScreen);
}

void BPSettingViewController::push(const std::string& screenName) {
  pushPage(ScreenRegistry::make(screenName));
}

// ---- The menu ----

int BPSettingViewController::numberOfSectionsInTableView(ui::TableView&) {
  return kSettingSectionCount;
}

// The count depends on the current account, so it is read again on each reload.
int BPSettingViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return settingRowCount(section, currentAccountName());
}

// Only the header section has a section header; the menu sections get 0.
double BPSettingViewController::tableViewHeightForHeaderInSection(ui::TableView&, int section) {
  return section == kSettingHeaderSection ? kHeaderSectionHeaderHeight : 0;
}

double BPSettingViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                 const ui::IndexPath& indexPath) {
  return indexPath.section == kSettingHeaderSection ? kHeaderRowHeight : kMenuRowHeight;
}

std::shared_ptr<ui::TableViewCell> BPSettingViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const bool header = indexPath.section == kSettingHeaderSection;
  const char* identifier = header ? kUserCellIdentifier : kMenuCellIdentifier;
  // Two identifiers keep header cells and menu cells from being reused for each other.
  std::shared_ptr<ui::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  if (header) {
    // The same userView_ outlet goes into whichever header cell is built, rather than a new view
    // each time.
    cell->contentView()->addSubview(userView_);
    userView_->layer().setCornerRadius(kUserViewCornerRadius);
    userView_->setClipsToBounds(true);
    return cell;
  }
  cell->textLabel()->setFont(ui::Font::named("HelveticaNeue-Light", 15));
  // If the lookup finds no row, the cell keeps only the font set above.
  if (const SettingMenuRow* row = settingMenuRow(indexPath.section, indexPath.row, currentAccountName())) {
    cell->textLabel()->setText(platform::localized(row->text));
    cell->imageView()->setImage(ui::Image::named(row->image));
  }
  return cell;
}

void BPSettingViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  // Deselected first, so the row does not stay highlighted after the pushed screen returns.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == kSettingHeaderSection) {
    gotoUserEdit();
    return;
  }
  // Read once so the row lookup and the family doctor screen use the same account.
  const std::string account = currentAccountName();
  const SettingMenuRow* row = settingMenuRow(indexPath.section, indexPath.row, account);
  if (!row) return;
  // Only rows with a countEvent record a statistics event.
  if (row->countEvent) StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryMe, row->countEvent);
  // The family doctor row's screen depends on the account; any other row pushes its own screen
  // name.
  push(isFamilyDoctorRow(*row) ? familyDoctorScreenFor(account) : row->screen);
}
