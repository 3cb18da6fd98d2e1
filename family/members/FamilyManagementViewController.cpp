/*
 * Runs the family list page. On load it lays out the table and add bar, subscribes to
 * "UploadMemberSuccess", shows the holder's members from the store, and covers the page with a
 * wait overlay while a family download runs. configureData rebuilds memberArr_ from the current
 * user, sorted by cloud serial number, and every table callback reads that array. The edit button
 * toggles editSelect_, which enables row deletion and stops row taps from opening the member
 * editor. Portraits come from the stored image or are fetched by address, shrunk, and written back
 * to the member.
 */
#include "family/members/FamilyManagementViewController.h"

#include <algorithm>

#include "common/images/ImageViewWebImage.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "common/styling/NXCommUIClass.h"
#include "family/cells/FamilyManagementTableViewCell.h"
#include "family/members/FamilyMemberForm.h"
#include "family/members/FamilyMemberViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

using platform::localized;
namespace vocabulary = statistics_vocabulary;

// Registered under the same name both as an interface owner and as a screen; each path creates a
// fresh page.
const ui::InterfaceOwnerRegistration kInterface("FamilyManagementViewController", [] {
  return std::make_shared<FamilyManagementViewController>();
});

const ScreenRegistration kScreen("FamilyManagementViewController", [](const ScreenArguments&) {
  return std::make_shared<FamilyManagementViewController>();
});

constexpr double kTitleMargin = 60;
// Height of the add-member bar placed directly under the list.
constexpr double kAddBarHeight = 44;
constexpr double kPortraitCornerRadius = 20;
// A portrait loaded by its address is kept as a thumbnail whose longer side is this long.
constexpr double kThumbnailSide = 80;
constexpr char kPlaceholderPortrait[] = "默认头像@2x.png";
const ui::Color kAccent = ui::Color::rgb(255, 102, 51);

// The first row shows both separator lines, every later row only its bottom line.
int drawTypeForRow(int row) {
  // Row 0 gets 2 and rows 1, 2, 3 get 1, so stacked rows draw a single line between each pair.
  return row == 0 ? 2 : 1;
}

std::shared_ptr<HomeScreen> home() {
  return HomeScreen::sharedHomePage();
}

}  // namespace

// The outlet names and the action selector must match the interface file. The action ignores its
// sender.
FamilyManagementViewController::FamilyManagementViewController()
    : ViewController("FamilyManagementViewController") {
  outlet("familyMemberTable", familyMemberTable_);
  outlet("noFamilyMemberLabel", noFamilyMemberLabel_);
  outlet("noFamilyMemberImage", noFamilyMemberImage_);
  outlet("addMemberView", addMemberView_);
  action("addFamilyMemberButtonPressed:", [this](ui::Object&) { addFamilyMemberButtonPressed(); });
}

// Also removes the observer when the page is destroyed without going through back().
FamilyManagementViewController::~FamilyManagementViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void FamilyManagementViewController::viewDidLoad() {
  // A short phone gets a 436-point list with the add bar at y 436; other phones get 524. The 320
  // width is fixed for both.
  const double listHeight = ui::Screen::isShortPhone() ? 436 : 524;
  if (familyMemberTable_) {
    familyMemberTable_->setFrame({0, 0, 320, listHeight});
    // The rows start under the navigation bar.
    familyMemberTable_->setContentOffset({0, -familyMemberTable_->contentInset().top});
    familyMemberTable_->setDataSource(weakAs<ui::TableViewDataSource>());
    familyMemberTable_->setDelegate(weakAs<ui::TableViewDelegate>());
  }
  if (addMemberView_) {
    addMemberView_->setFrame({0, listHeight, 320, kAddBarHeight});
    view()->addSubview(addMemberView_);
  }
  // The overlay, back button and observer callbacks all hold the page weakly, so a popped page is
  // not kept alive by them.
  std::weak_ptr<FamilyManagementViewController> weak = weakAs<FamilyManagementViewController>();
  NXCommUIClass::customNavigationTitle(localized("家人管理"), navigationItem(), kTitleMargin);
  NXCommUIClass::customBackButton(navigationItem(), strongAs<ui::Object>(), [weak] {
    if (auto screen = weak.lock()) screen->back();
  });
  // The handler ends the wait overlay and reloads the list, reached when a family download or
  // upload announces success.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "UploadMemberSuccess",
      [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->uploadMemberSuccess();
      },
      nullptr, weak_from_this());
  // The store's family shows at once, before the download answers.
  configureData();
  refreshRightButton();
  // A family download that never ends still lets the page go: the list then shows what the store holds.
  cloudWait_.begin("", [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->configureData();
    std::make_shared<ui::AlertView>(localized("Warning"), localized("Network timeout"),
                                    std::weak_ptr<ui::AlertViewDelegate>(), localized("OK"))
        ->show();
  });
  // After the overlay: a download refused at once announces its end before this returns.
  NXCommDataController::downloadMemberInfo();
}

// Reloads on every return, for example from the member editor, so added or changed members appear.
void FamilyManagementViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  configureData();
  refreshRightButton();
}

// The observer is removed and the overlay ended before popping, so neither acts on a page that has
// left the stack.
void FamilyManagementViewController::back() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  cloudWait_.end();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void FamilyManagementViewController::uploadMemberSuccess() {
  // Ends the overlay started in viewDidLoad.
  cloudWait_.end();
  configureData();
  // A family that arrives on a page opened empty brings its edit button.
  if (!editSelect_) refreshRightButton();
}

// ---- The list and its modes ----

void FamilyManagementViewController::configureData() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // No current user gives an empty list, which then shows the empty-state label and image.
  memberArr_ = holder ? holder->memberUser() : std::vector<std::shared_ptr<MemberUser>>{};
  // Stable, so store order survives among equal numbers. A member without a number sorts as 0:
  // numbers 7, none, 3 become none, 3, 7.
  std::stable_sort(memberArr_.begin(), memberArr_.end(), [](const auto& a, const auto& b) {
    return a->memberCloudSerialNumber().value_or(0) < b->memberCloudSerialNumber().value_or(0);
  });
  const bool empty = memberArr_.empty();
  if (familyMemberTable_) {
    familyMemberTable_->reloadData();
    // The table and the empty-state views are always shown opposite each other.
    familyMemberTable_->setHidden(empty);
  }
  if (noFamilyMemberLabel_) noFamilyMemberLabel_->setHidden(!empty);
  if (noFamilyMemberImage_) noFamilyMemberImage_->setHidden(!empty);
}

void FamilyManagementViewController::refreshRightButton() {
  // With no members the button is removed rather than leading into an empty edit mode.
  if (memberArr_.empty()) {
    navigationItem()->setRightBarButtonItem(nullptr);
    return;
  }
  // Each call starts over in browse mode; selection stays allowed while the table edits.
  if (familyMemberTable_) familyMemberTable_->setAllowsSelectionDuringEditing(true);
  editSelect_ = false;
  std::weak_ptr<FamilyManagementViewController> weak = weakAs<FamilyManagementViewController>();
  auto edit = std::make_shared<ui::BarButtonItem>(localized("Edit"), ui::BarButtonItemStyle::Plain,
                                                  [weak](ui::BarButtonItem&) {
                                                    if (auto screen = weak.lock()) screen->editButtonClick();
                                                  });
  edit->setTintColor(kAccent);
  navigationItem()->setRightBarButtonItem(edit);
}

void FamilyManagementViewController::editButtonClick() {
  // Each tap flips the mode and swaps in a new button whose title follows the new mode; deleteData
  // then flips the table's editing state.
  editSelect_ = !editSelect_;
  std::weak_ptr<FamilyManagementViewController> weak = weakAs<FamilyManagementViewController>();
  auto button = std::make_shared<ui::BarButtonItem>(
      localized(editSelect_ ? "完成" : "编辑"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
        if (auto screen = weak.lock()) screen->editButtonClick();
      });
  button->setTintColor(kAccent);
  navigationItem()->setRightBarButtonItem(button);
  deleteData();
}

void FamilyManagementViewController::deleteData() {
  editingStyle_ = ui::TableViewCellEditingStyle::Delete;
  // The new editing state is the opposite of the table's current one, not a copy of editSelect_.
  if (familyMemberTable_) setEditing(!familyMemberTable_->isEditing(), true);
}

void FamilyManagementViewController::setEditing(bool editing, bool animated) {
  // Sets the controller's and the table's editing flags together.
  ViewController::setEditing(editing, animated);
  if (familyMemberTable_) familyMemberTable_->setEditing(editing, animated);
}

void FamilyManagementViewController::addFamilyMemberButtonPressed() {
  // The statistics event is recorded before the editor opens.
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryMe, vocabulary::kEventAddFamilyMember);
  openEditor(family_form::kAddMode, nullptr);
}

// The editor goes onto the home screen's navigation stack when a home screen exists, otherwise
// onto this page's own stack. With neither, nothing opens.
void FamilyManagementViewController::openEditor(const char* pageFrome, std::shared_ptr<MemberUser> member) {
  auto editor = std::make_shared<FamilyMemberViewController>();
  editor->setPageFrome(pageFrome);
  editor->setMemberUser(std::move(member));
  std::shared_ptr<HomeScreen> shell = home();
  std::shared_ptr<ui::NavigationController> navigation =
      shell ? shell->viewController()->navigationController() : navigationController();
  if (navigation) navigation->pushViewController(editor, true);
}

// ---- The table ----

int FamilyManagementViewController::numberOfSectionsInTableView(ui::TableView&) {
  // One section, one row per member, a fixed kRowHeight and no header space.
  return 1;
}

int FamilyManagementViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(memberArr_.size());
}

double FamilyManagementViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                        const ui::IndexPath&) {
  return kRowHeight;
}

double FamilyManagementViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return 0;
}

bool FamilyManagementViewController::tableViewCanEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // Rows are editable only in edit mode, which is the only way a delete reaches
  // tableViewCommitEditingStyleForRowAtIndexPath.
  return editSelect_;
}

ui::TableViewCellEditingStyle FamilyManagementViewController::tableViewEditingStyleForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  // Returns whatever style deleteData last set.
  return editingStyle_;
}

std::shared_ptr<ui::TableViewCell> FamilyManagementViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // A dequeued cell of another class casts to null, and a new one is built.
  auto cell = std::dynamic_pointer_cast<FamilyManagementTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(FamilyManagementTableViewCell::kReuseIdentifier));
  // A reused cell keeps the lines it was made with.
  if (!cell) cell = FamilyManagementTableViewCell::initWithTitle("", 0, false, drawTypeForRow(indexPath.row));
  // If the interface file cannot be loaded, a plain empty cell is returned so the table still gets
  // a row.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // A row outside memberArr_ is returned without a name or portrait.
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(memberArr_.size())) return cell;
  const std::shared_ptr<MemberUser>& member = memberArr_[static_cast<std::size_t>(indexPath.row)];
  if (cell->memberName()) cell->memberName()->setText(member->memberRule().value_or(""));
  showPortrait(cell->memberImageView(), member);
  return cell;
}

void FamilyManagementViewController::showPortrait(const std::shared_ptr<ui::ImageView>& view,
                                                  const std::shared_ptr<MemberUser>& member) {
  if (!view) return;
  // The rounding and clipping are applied on every showing, reused cells included.
  view->layer().setCornerRadius(kPortraitCornerRadius);
  view->setClipsToBounds(true);
  // A stored portrait wins, and any download still pending into this view is cancelled, so a late
  // download for an earlier member cannot replace it.
  if (std::optional<platform::Data> portrait = member->portraitImage()) {
    sd_cancelCurrentImageLoad(view);
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    view->setImage(ui::Image::fromData(*portrait));
    return;
  }
  // The member's number travels with the request and comes back as dataID. The thumbnail is
  // therefore stored on the member that asked, even if the list was rebuilt meanwhile.
  std::optional<std::int64_t> number = member->memberCloudSerialNumber();
  std::weak_ptr<FamilyManagementViewController> weak = weakAs<FamilyManagementViewController>();
  // Held weakly, so a view released before the load ends is not touched.
  std::weak_ptr<ui::ImageView> asking = view;
  sd_setImageWithURL(view, member->portraitImageURL(), number ? platform::Value(*number) : platform::Value(),
                     ui::Image::named(kPlaceholderPortrait),
                     [weak, asking](ui::ImagePtr loaded, const std::optional<ImageLoadError>&, int,
                                    const std::optional<std::string>&, const platform::Value& dataID) {
                       auto screen = weak.lock();
                       // A failed load or a closed page keeps the placeholder and stores nothing.
                       if (!loaded || !screen) return;
                       ui::Size size = loaded->size();
                       // The longer side becomes kThumbnailSide. For example, a 400 × 200 image
                       // gives scale 0.2 and an 80 × 40 thumbnail.
                       double scale = kThumbnailSide / std::max(size.width, size.height);
                       ui::ImagePtr thumbnail = NXUserDatabaseControllerYQ::getThumbnails(
                           loaded, {scale * size.width, scale * size.height});
                       screen->keepPortrait(dataID.integerValue(), thumbnail);
                       if (auto shown = asking.lock()) shown->setImage(thumbnail);
                     });
}

void FamilyManagementViewController::keepPortrait(std::int64_t number, const ui::ImagePtr& thumbnail) {
  // Looks the member up by number again, since configureData may have rebuilt the array while the
  // image loaded.
  auto found = std::find_if(memberArr_.begin(), memberArr_.end(), [number](const auto& member) {
    return member->memberCloudSerialNumber() == number;
  });
  if (found == memberArr_.end() || !thumbnail) return;
  // Stored as PNG and saved at once, so the next showing takes the stored-portrait path instead of
  // downloading.
  if (std::optional<platform::Data> png = thumbnail->pngData()) {
    (*found)->setPortraitImage(*png);
    if (auto context = (*found)->managedObjectContext())
      NXCommDataController::saveDataToCoredataLock(context);
  }
}

void FamilyManagementViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                      const ui::IndexPath& indexPath) {
  // Deselects at once, so the row is not left highlighted after returning from the editor.
  tableView.deselectRowAtIndexPath(indexPath, true);
  // A negative row clamps to 0. curRow_ is also set by the delete path.
  curRow_ = static_cast<std::size_t>(std::max(0, indexPath.row));
  // In edit mode, or for a row past the list's end, a tap opens nothing.
  if (editSelect_ || curRow_ >= memberArr_.size()) return;
  openEditor(family_form::kViewMode, memberArr_[curRow_]);
}
