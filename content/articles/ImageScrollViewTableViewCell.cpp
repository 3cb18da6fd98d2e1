/*
 * Builds the article list's cells. The constructor names the six outlets. initWithTitle loads the
 * interface file into a new cell and then hides its top and bottom lines. setCellWithTitle ignores
 * its arguments, so every cell looks the same until the list fills its picture and labels.
 */
#include "content/articles/ImageScrollViewTableViewCell.h"

#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "ImageScrollViewTableViewCell";

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<ImageScrollViewTableViewCell>();
});

}  // namespace

ImageScrollViewTableViewCell::ImageScrollViewTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  outlet("heartImageView", heartImageView_);
  outlet("bpReasultLabel", bpReasultLabel_);
  outlet("unitLabel", unitLabel_);
  outlet("timeLabel", timeLabel_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

std::shared_ptr<ImageScrollViewTableViewCell> ImageScrollViewTableViewCell::initWithTitle(
    const std::string& title, unsigned type, bool isColorfulTitle, unsigned drawType) {
  auto cell = std::make_shared<ImageScrollViewTableViewCell>();
  // A failed load gives null, and the list then falls back to a plain cell.
  if (!ui::InterfaceLoader::loadInto(kInterfaceName, cell, cell->connections())) return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

void ImageScrollViewTableViewCell::setCellWithTitle(const std::string&, unsigned, bool, unsigned) {
  // Only the two line views change; the title, picture and time outlets keep what the interface
  // file gave them.
  if (topLineImageView_) topLineImageView_->setHidden(true);
  if (bottomLineImageView_) bottomLineImageView_->setHidden(true);
}
