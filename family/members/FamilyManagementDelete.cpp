// Deleting a member from the family page: confirmed first, then sent to the cloud as the account holder's
// removal record of the member asked about. Once the cloud took it the member leaves the list and is
// detached from the account holder (its record and readings stay in the store); when it was the person the
// history shows, the account holder takes its place and push topic 8 follows. One deletion at a time.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "family/members/FamilyManagementViewController.h"
#include "family/members/FamilyMembersInfoDic.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/tables/TableView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/MemberUser.h"

namespace {

using platform::localized;
using platform::Value;

constexpr char kCurrentMemberKey[] = "CurrentMemberUserID";
constexpr int kPersonTopic = 8;

// The store's side of a deletion the cloud took; it holds whether or not the page is still there.
void detachDeletedMember(const std::shared_ptr<MemberUser>& member) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!holder) return;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const std::string number = std::to_string(member->memberCloudSerialNumber().value_or(0));
  if (defaults.object(kCurrentMemberKey).stringValue() == number) {
    NXCommDataController::logoutPushTopic(kPersonTopic);
    defaults.setString(kCurrentMemberKey, std::to_string(holder->cloudSerialNumber().value_or(0)));
    defaults.synchronize();
    NXCommDataController::registerPushTopic(kPersonTopic);
  }
  holder->removeMemberUserObject(member);
  if (auto context = holder->managedObjectContext()) NXCommDataController::saveDataToCoredataLock(context);
}

}  // namespace

void FamilyManagementViewController::tableViewCommitEditingStyleForRowAtIndexPath(
    ui::TableView& tableView, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(memberArr_.size())) return;
  curRow_ = static_cast<std::size_t>(indexPath.row);
  // Another deletion waits until the cloud answered the one under way.
  if (deleting_) {
    tableView.reloadData();
    return;
  }
  confirming_ = memberArr_[curRow_];
  auto alert = std::make_shared<ui::AlertView>(
      "", localized("您确定删除家人") + "：" + confirming_->memberRule().value_or(""),
      weakAs<ui::AlertViewDelegate>(), localized("Cancel"), std::vector<std::string>{localized("OK")});
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void FamilyManagementViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  if (alert.tag() != kDeleteAlertTag) return;
  std::shared_ptr<MemberUser> member = std::exchange(confirming_, nullptr);
  if (index == alert.cancelButtonIndex() || !member || deleting_) {
    if (familyMemberTable_) familyMemberTable_->reloadData();
    return;
  }
  sendDelete(member);
}

void FamilyManagementViewController::sendDelete(const std::shared_ptr<MemberUser>& member) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::optional<Value> record =
      holder ? family_record::deleteRecord(*member, holder->fId(), platform::RunLoop::main().wallNow())
             : std::nullopt;
  if (!record) {
    deleteRefused();
    return;
  }
  deleting_ = member;
  const std::int64_t number = member->memberCloudSerialNumber().value_or(0);
  std::weak_ptr<FamilyManagementViewController> weak = weakAs<FamilyManagementViewController>();
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandFamilyMembersUploadWithUserName(
      holder->NuvexaCloud().value_or(""), std::to_string(holder->cloudSerialNumber().value_or(0)), *record,
      [weak, member, number](const Value&) {
        detachDeletedMember(member);
        if (auto screen = weak.lock()) screen->memberDeleted(number);
      },
      [weak](const std::string&) {
        if (auto screen = weak.lock()) screen->deleteRefused();
      },
      Value(family_record::kQueueNumber));
}

void FamilyManagementViewController::memberDeleted(std::int64_t number) {
  deleting_.reset();
  std::erase_if(memberArr_,
                [number](const auto& member) { return member->memberCloudSerialNumber() == number; });
  if (familyMemberTable_) familyMemberTable_->reloadData();
  configureData();
  if (memberArr_.empty()) navigationItem()->setRightBarButtonItem(nullptr);
}

void FamilyManagementViewController::deleteRefused() {
  deleting_.reset();
  if (familyMemberTable_) familyMemberTable_->reloadData();
}
