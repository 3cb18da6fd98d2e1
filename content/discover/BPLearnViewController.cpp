/*
 * The Discover tab's controller. It is registered both as an interface owner and as the factory of
 * the home module HomePageModuleLearn. viewDidLoad subscribes to the refresh notification, makes
 * itself the table's data source and delegate, and builds the connect guide. Sections, rows and
 * cells all come from discover's fixed entry table, looked up by section and row. A tap records a
 * count event and pushes either the article list of the entry's kind or the questions screen. The
 * destructor ends the notification registration.
 */
#include "content/discover/BPLearnViewController.h"

#include "common/notifications/ArticleNotifications.h"
#include "common/shell/HomeModules.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "content/articles/ImageScrollViewController.h"
#include "content/discover/BPLearnTableViewCell.h"
#include "content/discover/DiscoverEntries.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

constexpr char kInterfaceName[] = "BPLearnViewController";
constexpr char kPageName[] = "发现页面";
// Passed to every cell, which keeps it as cellType.
constexpr unsigned kDrawType = 2;

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<BPLearnViewController>(); });

// The string argument is ignored, and each call makes a new controller.
const HomeModuleRegistration kDiscoverModule(HomePageModuleLearn, [](const std::string&) {
  return HomeModule{std::make_shared<BPLearnViewController>(), {}};
});

}  // namespace

BPLearnViewController::BPLearnViewController() : ViewController(kInterfaceName) {
  outlet("learnTable", learnTable_);
}

BPLearnViewController::~BPLearnViewController() {
  // The observer block captures raw this, so the registration has to end before the object is
  // destroyed.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void BPLearnViewController::viewDidLoad() {
  // This is done here rather than in the constructor because weak_from_this is empty while an
  // object is being constructed.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshRedDotNotification, [this](const platform::Notification&) { refreshRedDot(); }, nullptr,
      weak_from_this());
  if (learnTable_) {
    // weakAs hands the table weak references, so the table does not own its controller.
    learnTable_->setDataSource(weakAs<ui::TableViewDataSource>());
    learnTable_->setDelegate(weakAs<ui::TableViewDelegate>());
  }
  // This only builds and configures the guide; nothing in this file presents it.
  setUpConnectGuide();
}

void BPLearnViewController::viewWillAppear(bool) {
  // Records a visit each time the tab appears, not only on first load.
  StatisticsData::getRecordPage(kPageName);
}

void BPLearnViewController::refreshRedDot() {
  if (learnTable_) learnTable_->reloadData();
}

int BPLearnViewController::numberOfSectionsInTableView(ui::TableView&) {
  // Must agree with discover::rowsInSection and the entry table, which list sections 0 and 1.
  return 2;
}

int BPLearnViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  return discover::rowsInSection(section);
}

std::shared_ptr<ui::TableViewCell> BPLearnViewController::tableViewCellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  const discover::DiscoverEntry* entry = discover::entryAt(indexPath.section, indexPath.row);
  // A position with no entry gets a plain empty cell rather than null.
  if (!entry) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  // The title is looked up by its Chinese key. The colour flag true is ignored by the cell.
  return BPLearnTableViewCell::initWithTitle(platform::localized(entry->title), entry->type, true, kDrawType);
}

double BPLearnViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

double BPLearnViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

void BPLearnViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  // Deselects first, so the highlight clears even when the position has no entry.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const discover::DiscoverEntry* entry = discover::entryAt(indexPath.section, indexPath.row);
  if (!entry) return;
  StatisticsData::getRecordCalculateEvent(discover::kStatisticsCategory, entry->tapEvent);
  // Only the two article entries carry a kind. For example, section 0, row 1 opens the list of the
  // blood-pressure knowledge kind, and section 1, row 0 opens the registered questions screen.
  if (entry->kind) {
    auto list = std::make_shared<ImageScrollViewController>();
    list->setPageFrome(*entry->kind);
    pushPage(list);
  } else {
    pushPage(ScreenRegistry::make(discover::kQuestionsScreen));
  }
}
