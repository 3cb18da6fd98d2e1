/*
 * Fills the member picker. viewDidLoad sizes the table, makes this page its data source and
 * delegate, then calls configureData, which copies and sorts the account holder's members into
 * remindMemberArr_. Every table callback reads that one array by row index, so its order is the
 * row order. Each cell loads its member's portrait, and a late download is written back to the
 * matching member and saved. Selecting a row hands that member to a new
 * MemberRemindViewController.
 */
#include "family/reminders/screens/MearningRemindViewController.h"

#include <algorithm>

#include "common/shell/PushedPage.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "family/cells/FamilyManagementTableViewCell.h"
#include "family/reminders/screens/MemberPortrait.h"
#include "family/reminders/screens/MemberRemindViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

namespace {

constexpr char kInterfaceName[] = "MearningRemindViewController";
// A 480-point-high screen gets a shorter table; both frames start under the 64-point bar and reach
// the bottom: 64 + 416 = 480 and 64 + 504 = 568.
constexpr double kShortPhoneHeight = 480;
constexpr ui::Rect kShortPhoneTableFrame{0, 64, 320, 416};
constexpr ui::Rect kTableFrame{0, 64, 320, 504};
constexpr unsigned kBothLines = 2;
constexpr unsigned kBottomLine = 1;

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<MearningRemindViewController>();
});

}  // namespace

MearningRemindViewController::MearningRemindViewController() : ViewController(kInterfaceName) {
  outlet("remindFamilyMemberTable", remindFamilyMemberTable_);
  outlet("noMemberLabel", noMemberLabel_);
  outlet("noMemberImage", noMemberImage_);
}

void MearningRemindViewController::viewDidLoad() {
  // The height must match exactly, so any screen other than 480 gets the taller frame.
  bool shortPhone = ui::Screen::bounds().height() == kShortPhoneHeight;
  remindFamilyMemberTable_->setFrame(shortPhone ? kShortPhoneTableFrame : kTableFrame);
  StatisticsData::getRecordPage(statistics_vocabulary::kPageReminderPerson);
  showPageTitle(*this, platform::localized("选择家人"), [this] { back(); });
  // The table holds weak references to this page, so it does not keep the page alive.
  remindFamilyMemberTable_->setDataSource(weakAs<ui::TableViewDataSource>());
  remindFamilyMemberTable_->setDelegate(weakAs<ui::TableViewDelegate>());
  // Runs after the data source is set, so reloadData inside it already asks this page for rows.
  configureData();
}

void MearningRemindViewController::back() {
  popPage(*this);
}

void MearningRemindViewController::configureData() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // With no current user the list is empty, and only the empty view shows.
  remindMemberArr_ = holder ? holder->memberUser() : std::vector<std::shared_ptr<MemberUser>>{};
  // Optional numbers compare with a missing one first, and ties keep store order: numbers 7, none,
  // 3 list as none, 3, 7.
  std::stable_sort(remindMemberArr_.begin(), remindMemberArr_.end(), [](const auto& a, const auto& b) {
    return a->memberCloudSerialNumber() < b->memberCloudSerialNumber();
  });
  remindFamilyMemberTable_->reloadData();
  bool listed = !remindMemberArr_.empty();
  remindFamilyMemberTable_->setHidden(!listed);
  noMemberLabel_->setHidden(listed);
  noMemberImage_->setHidden(listed);
}

int MearningRemindViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(remindMemberArr_.size());
}

double MearningRemindViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

double MearningRemindViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

std::shared_ptr<ui::View> MearningRemindViewController::tableViewViewForHeaderInSection(ui::TableView&, int) {
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::bounds().width(), kHeaderHeight});
  header->setBackgroundColor(ui::Color::rgb(248, 248, 248));
  auto title = std::make_shared<ui::Label>(ui::Rect{20, 0, 300, kHeaderHeight});
  title->setFont(ui::Font::systemFont(15));
  title->setText("选择想要推送的家人");
  title->setTextColor(ui::Color::rgb(102, 102, 102));
  title->setBackgroundColor(ui::Color::clearColor());
  title->setTextAlignment(ui::TextAlignment::Left);
  header->addSubview(title);
  return header;
}

std::shared_ptr<ui::TableViewCell> MearningRemindViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FamilyManagementTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(FamilyManagementTableViewCell::kReuseIdentifier));
  // The first row (and a single one) carries both lines, every other row the bottom one.
  if (!cell)
    cell = FamilyManagementTableViewCell::initWithTitle("", 0, false,
                                                        indexPath.row == 0 ? kBothLines : kBottomLine);
  // at() throws, rather than reading past the array, for a row the table has but the array lacks.
  const std::shared_ptr<MemberUser>& member = remindMemberArr_.at(static_cast<std::size_t>(indexPath.row));
  cell->memberName()->setText(member->memberRule().value_or(""));
  // Captured weakly: a download that finishes after the page is gone stores nothing.
  std::weak_ptr<MearningRemindViewController> weak = weakAs<MearningRemindViewController>();
  member_portrait::showPortrait(cell->memberImageView(), *member,
                                [weak](const ui::ImagePtr& thumbnail, const platform::Value& dataID) {
                                  auto self = weak.lock();
                                  if (!self) return;
                                  // The member is found by the load's data identifier, the cloud
                                  // number, not by this row, so the picture lands on the member it
                                  // was fetched for; only the first match is updated.
                                  for (const auto& listed : self->remindMemberArr_) {
                                    if (listed->memberCloudSerialNumber() != dataID.integerValue()) continue;
                                    // Without PNG data nothing is stored, yet the context is still
                                    // saved.
                                    if (auto png = thumbnail->pngData()) listed->setPortraitImage(*png);
                                    if (auto context = listed->managedObjectContext()) context->save();
                                    return;
                                  }
                                });
  return cell;
}

void MearningRemindViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto list = std::make_shared<MemberRemindViewController>();
  // The member must be set before pushing, because the list exchanges its reminders when its view
  // loads.
  list->setRemindMemberUser(remindMemberArr_.at(static_cast<std::size_t>(indexPath.row)));
  pushPage(list);
}
