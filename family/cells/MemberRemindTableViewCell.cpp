/*
 * Reminder-list row. Both entry points pass only the title and draw type to RemindTitleCell, which
 * loads the "MemberRemindTableViewCell" interface file and shows the title and lines.
 */
#include "family/cells/MemberRemindTableViewCell.h"

#include "platform/ui/interface/InterfaceOwners.h"

namespace {

// Files a factory under the interface name, so the loader can make this class.
const ui::InterfaceOwnerRegistration kInterface(MemberRemindTableViewCell::kInterfaceName,
                                                [] { return std::make_shared<MemberRemindTableViewCell>(); });

}  // namespace

std::shared_ptr<MemberRemindTableViewCell> MemberRemindTableViewCell::initRemindTableCellWithTitle(
    const std::string& title, int, bool, unsigned drawType) {
  return load<MemberRemindTableViewCell>(kInterfaceName, title, drawType);
}

void MemberRemindTableViewCell::setRemindTableCellWithTitle(const std::string& title, int, bool,
                                                            unsigned drawType) {
  showTitle(title, drawType);
}
