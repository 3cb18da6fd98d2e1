/*
 * Repeat-page weekday row. It adds a tick-picture outlet to the RemindTitleCell outlets and
 * otherwise forwards the title and draw type to the shared loading and display code.
 */
#include "family/cells/ReminderRepeatTableViewCell.h"

#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface(ReminderRepeatTableViewCell::kInterfaceName, [] {
  return std::make_shared<ReminderRepeatTableViewCell>();
});

}  // namespace

ReminderRepeatTableViewCell::ReminderRepeatTableViewCell() {
  // Only bound here; this class never sets the image, which is left to the repeat page.
  outlet("titleImageView", titleImageView_);
}

std::shared_ptr<ReminderRepeatTableViewCell> ReminderRepeatTableViewCell::initReminderRepeatCellWithTitle(
    const std::string& title, int, bool, unsigned drawType) {
  return load<ReminderRepeatTableViewCell>(kInterfaceName, title, drawType);
}

void ReminderRepeatTableViewCell::setReminderRepeatCellWithTitle(const std::string& title, int, bool,
                                                                 unsigned drawType) {
  showTitle(title, drawType);
}
