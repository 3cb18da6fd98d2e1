#include "family/cells/FamilyManagementTableViewCell.h"

#include "family/cells/SeparatorLines.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface(FamilyManagementTableViewCell::kReuseIdentifier, [] {
  return std::make_shared<FamilyManagementTableViewCell>();
});

}  // namespace

FamilyManagementTableViewCell::FamilyManagementTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  outlet("memberImageView", memberImageView_);
  outlet("memberName", memberName_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

std::shared_ptr<FamilyManagementTableViewCell> FamilyManagementTableViewCell::initWithTitle(
    const std::string& title, int type, bool isColorfulTitle, unsigned drawType) {
  auto cell = std::make_shared<FamilyManagementTableViewCell>();
  if (!ui::InterfaceLoader::loadInto(kReuseIdentifier, cell, cell->connections())) return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

void FamilyManagementTableViewCell::setCellWithTitle(const std::string&, int, bool, unsigned drawType) {
  showSeparatorLines(topLineImageView_, bottomLineImageView_, drawType);
}
