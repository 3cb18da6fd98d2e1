/*
 * Gives each trend list row its separator lines. The loader builds the cell through the name
 * registered below and connects the outlets named in the constructor. initWithTitle then maps the
 * draw type through lineStyleFor to which of the three line views show, applies that with
 * showLine, and keeps the draw type as cellType.
 */
#include "BPHistory/cells/TrendListTableViewCell.h"

#include <optional>

#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "TrendListTableViewCell";
constexpr char kLineImage[] = "灰线.png";

// Which lines a draw type shows: top, bottom, short bottom; nullopt leaves that line as it was.
struct LineStyle {
  bool top;
  bool bottom;
  std::optional<bool> shortBottom;
};

// Draw types 0 to 4 each set all three lines. Any other value hides top and bottom and leaves the
// short bottom line as it was. For example, 2 shows top and short bottom and hides bottom.
LineStyle lineStyleFor(unsigned drawType) {
  switch (drawType) {
    case 0:
      return {true, false, false};
    case 1:
      return {false, true, false};
    case 2:
      return {true, false, true};
    case 3:
      return {true, true, false};
    case 4:
      return {false, false, true};
    default:
      return {false, false, std::nullopt};
  }
}

void showLine(const std::shared_ptr<ui::ImageView>& line, bool shown) {
  if (!line) return;
  // The image is set only on lines being shown, so a hidden line keeps whatever image it had.
  if (shown) line->setImage(ui::Image::named(kLineImage));
  line->setHidden(!shown);
}

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<TrendListTableViewCell>(); });

}  // namespace

TrendListTableViewCell::TrendListTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
  outlet("timeLabel", timeLabel_);
  outlet("bpReasultLabel", bpReasultLabel_);
  outlet("unitLabel", unitLabel_);
  outlet("heartImageView", heartImageView_);
  outlet("moodImageView", moodImageView_);
  outlet("medicineImageView", medicineImageView_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
  outlet("bottomShortLineImageView", bottomShortLineImageView_);
}

std::shared_ptr<TrendListTableViewCell> TrendListTableViewCell::initWithTitle(const std::string& title,
                                                                              int type, bool isColorfulTitle,
                                                                              unsigned drawType) {
  auto cell = std::make_shared<TrendListTableViewCell>();
  // A failed interface load gives nullptr, so callers must check before use.
  if (!ui::InterfaceLoader::loadInto(kInterfaceName, cell, cell->connections())) return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

void TrendListTableViewCell::setCellWithTitle(const std::string&, int, bool, unsigned drawType) {
  LineStyle style = lineStyleFor(drawType);
  showLine(topLineImageView_, style.top);
  showLine(bottomLineImageView_, style.bottom);
  if (style.shortBottom) showLine(bottomShortLineImageView_, *style.shortBottom);
  // Kept even for draw types outside 0 to 4.
  cellType_ = drawType;
}
