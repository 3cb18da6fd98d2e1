/*
 * Runs MemberGridController with this screen's avatar cell and radius, and registers it under its
 * interface name so it can be made by name. On load the grid is prepared, the collection set up,
 * and a short phone then gets its own frame. Each pick posts two notifications carrying the same
 * member choice, and the close action posts one.
 */
#include "measure/screens/MeasureMemberViewController.h"

#include "common/notifications/MeasureNotifications.h"
#include "measure/cells/MemberAvatarCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

constexpr char kInterfaceName[] = "MeasureMemberViewController";

const ui::InterfaceOwnerRegistration kInterfaceOwner(kInterfaceName, [] {
  return std::make_shared<MeasureMemberViewController>();
});

}  // namespace

MeasureMemberViewController::MeasureMemberViewController()
    : MemberGridController(
          kInterfaceName, MeasureCollectionViewCell::kReuseIdentifier,
          [] { return std::shared_ptr<MemberAvatarCell>(MeasureCollectionViewCell::make()); },
          kAvatarRadius) {
  // The interface's "removeButtonPressed:" action reaches removeButtonPressed, and the sender is
  // ignored.
  action("removeButtonPressed:", [this](ui::Object&) { removeButtonPressed(); });
}

void MeasureMemberViewController::viewDidLoad() {
  prepareGrid();
  setUpCollection();
  // Set after setUpCollection so this frame wins, and only when the collection exists.
  if (ui::Screen::isShortPhone() && myConllection_) myConllection_->setFrame(kShortPhoneGridFrame);
}

void MeasureMemberViewController::removeButtonPressed() {
  platform::NotificationCenter::defaultCenter().post(kRemoveBPMeasureSelectPageNotification);
}

void MeasureMemberViewController::didPick(const MemberPickerRow& row) {
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  // Start-measure goes out before select-member, and both carry the same memberChoice.
  center.post(kStartBPMeasureNotification, nullptr, memberChoice(row));
  center.post(kSelectMemberBPDataNotification, nullptr, memberChoice(row));
}
