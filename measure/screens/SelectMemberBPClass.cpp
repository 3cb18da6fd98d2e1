/*
 * Runs the same member grid, but a pick only posts the select-member notification with the member
 * choice and never starts a measurement. It is registered both as an interface owner and as a
 * screen under one name. On load the grid is prepared, the scroll view and collection are given
 * one frame for the phone's size, and the collection is set up. It is set up again on every
 * appearance.
 */
#include "measure/screens/SelectMemberBPClass.h"

#include "common/notifications/MeasureNotifications.h"
#include "common/shell/ScreenRegistry.h"
#include "measure/cells/MemberAvatarCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/ImageView.h"

namespace {

constexpr char kInterfaceName[] = "SelectMemberBPClass";

const ui::InterfaceOwnerRegistration kInterfaceOwner(kInterfaceName,
                                                     [] { return std::make_shared<SelectMemberBPClass>(); });
// The screen registration ignores its arguments and always makes a fresh picker.
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<SelectMemberBPClass>();
});

}  // namespace

SelectMemberBPClass::SelectMemberBPClass()
    : MemberGridController(
          kInterfaceName, SelectMemberBPCollectionViewCell::kReuseIdentifier,
          [] { return std::shared_ptr<MemberAvatarCell>(SelectMemberBPCollectionViewCell::make()); },
          kAvatarRadius) {
  // Binds the named interface elements to these fields.
  outlet("myScrollView", myScrollView_);
  outlet("selectMemberBPView", selectMemberBPView_);
  outlet("selectBackImageView", selectBackImageView_);
}

void SelectMemberBPClass::viewDidLoad() {
  prepareGrid();
  // The scroll view and the collection share this frame; a missing one is skipped.
  const ui::Rect frame = ui::Screen::isShortPhone() ? kShortPhoneFrame : kFrame;
  if (auto scroll = myScrollView()) scroll->setFrame(frame);
  if (myConllection_) myConllection_->setFrame(frame);
  setUpCollection();
}

void SelectMemberBPClass::viewWillAppear(bool animated) {
  // The base class runs first, then the collection is set up again on each appearance.
  MemberGridController::viewWillAppear(animated);
  setUpCollection();
}

void SelectMemberBPClass::didPick(const MemberPickerRow& row) {
  platform::NotificationCenter::defaultCenter().post(kSelectMemberBPDataNotification, nullptr,
                                                     memberChoice(row));
}
