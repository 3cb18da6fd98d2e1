/*
 * Builds the device-list row. initWithTitle creates a cell, fills its outlets from the interface
 * file named like the class and then passes its arguments to setCellWithTitle. That call shows or
 * hides the two divider lines and keeps the draw type in cellType_. The list controller fills the
 * texts and picture itself after it gets a cell.
 */
#include "app/devices/NXDeviceManagerTableViewCell.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::InterfaceOwnerRegistration kNXDeviceManagerTableViewCellInterface(
    "NXDeviceManagerTableViewCell", [] { return std::make_shared<NXDeviceManagerTableViewCell>(); });

constexpr char kLinePicture[] = "灰线.png";

// A hidden line is not given the picture, so it keeps whatever image it had before.
void showLine(ui::ImageView& line, bool shown) {
  line.setHidden(!shown);
  if (shown) line.setImage(ui::Image::named(kLinePicture));
}

}  // namespace

NXDeviceManagerTableViewCell::NXDeviceManagerTableViewCell() {
  outlet("timeLabel", timeLabel_);
  outlet("bpReasultLabel", bpReasultLabel_);
  outlet("heartImageView", heartImageView_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

std::shared_ptr<NXDeviceManagerTableViewCell> NXDeviceManagerTableViewCell::initWithTitle(
    const std::string& title, std::uint64_t type, bool isColorfulTitle, std::uint64_t drawType) {
  auto cell = std::make_shared<NXDeviceManagerTableViewCell>();
  // A failed load gives null rather than a cell without outlets, so callers must check the result.
  if (!ui::InterfaceLoader::loadInto("NXDeviceManagerTableViewCell", cell, cell->connections()))
    return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

void NXDeviceManagerTableViewCell::setCellWithTitle(const std::string&, std::uint64_t, bool,
                                                    std::uint64_t drawType) {
  // For draw type 1 the top line is hidden, since 1 is neither 0 nor 2, and the bottom line is
  // shown.
  showLine(*topLineImageView_, drawType == 0 || drawType == 2);
  showLine(*bottomLineImageView_, drawType == 1 || drawType == 2);
  // The draw type is kept as given, even a value above 2 that shows no line.
  cellType_ = drawType;
}
