/*
 * Builds the family-list row. The constructor binds four outlets by name, and initWithTitle
 * creates a cell, fills those outlets from the "FamilyManagementTableViewCell" interface file,
 * then shows the separator lines for the draw type. The registration below files a factory for
 * this class under the reuse identifier. Only the line views are set here; the portrait and name
 * are left to the list.
 */
#include "family/cells/FamilyManagementTableViewCell.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kLineImage[] = "灰线.png";

// Does nothing when the outlet is not connected. The picture is set only when the line is shown,
// and hiding leaves any image already set in place.
void showLine(const std::shared_ptr<ui::ImageView>& line, bool shown) {
  if (!line) return;
  if (shown) line->setImage(ui::Image::named(kLineImage));
  line->setHidden(!shown);
}

const ui::InterfaceOwnerRegistration kInterface(FamilyManagementTableViewCell::kReuseIdentifier, [] {
  return std::make_shared<FamilyManagementTableViewCell>();
});

}  // namespace

// These names must match the outlet names in the interface file, or the members stay null and
// every later use skips them.
FamilyManagementTableViewCell::FamilyManagementTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  outlet("memberImageView", memberImageView_);
  outlet("memberName", memberName_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

std::shared_ptr<FamilyManagementTableViewCell> FamilyManagementTableViewCell::initWithTitle(
    const std::string& title, int type, bool isColorfulTitle, int drawType) {
  auto cell = std::make_shared<FamilyManagementTableViewCell>();
  // A file that cannot be loaded gives null rather than a cell whose outlets are empty.
  if (!ui::InterfaceLoader::loadInto(kReuseIdentifier, cell, cell->connections())) return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

void FamilyManagementTableViewCell::setCellWithTitle(const std::string&, int, bool, int drawType) {
  // Draw type 2 passes both tests and shows both lines. Type 1 shows only the bottom line, type 0
  // only the top, and any other value hides both.
  showLine(topLineImageView_, drawType == 0 || drawType == 2);
  showLine(bottomLineImageView_, drawType == 1 || drawType == 2);
}
