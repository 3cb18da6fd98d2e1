/*
 * Shared body of the reminder rows. The constructor binds the outlets by name, loadInto fills them
 * from a named interface file, and showTitle styles the title label and hands the two lines to
 * showSeparatorLines.
 */
#include "family/cells/RemindTitleCell.h"

#include "family/cells/SeparatorLines.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kTitleFont[] = "HelveticaNeue-Light";
constexpr double kTitleSize = 15;

}  // namespace

RemindTitleCell::RemindTitleCell() {
  outlet("titleLabel", titleLabel_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

bool RemindTitleCell::loadInto(const std::string& interfaceName,
                               const std::shared_ptr<RemindTitleCell>& cell) {
  // Only whether the loader returned a value matters; the value itself is dropped.
  return ui::InterfaceLoader::loadInto(interfaceName, cell, cell->connections()).has_value();
}

void RemindTitleCell::showTitle(const std::string& title, unsigned drawType) {
  // A missing label skips the text and styling, but the separator lines are still set.
  if (titleLabel_) {
    titleLabel_->setText(title);
    titleLabel_->setTextColor(ui::Color::blackColor());
    titleLabel_->setFont(ui::Font::named(kTitleFont, kTitleSize));
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
  }
  showSeparatorLines(topLineImageView_, bottomLineImageView_, drawType);
}
