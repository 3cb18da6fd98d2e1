/*
 * A Discover-tab row, created by the interface loader under its file name. initWithTitle makes a
 * cell and loads the interface file into it, which connects the five outlets named in the
 * constructor, and then fills it through setCellWithTitle. Filling does five things: it styles the
 * title, asks discover::hasUnreadArticles whether to show the red dot, hides both line views,
 * picks the icon by function type and keeps drawType. Any outlet may be absent from the file, so
 * each view is checked before use.
 */
#include "content/discover/BPLearnTableViewCell.h"

#include "content/discover/DiscoverEntries.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "BPLearnTableViewCell";
constexpr char kDotImage[] = "reddot.png";
constexpr double kTitleFontSize = 15;

// Lets the interface system create this class when a file names it by kInterfaceName.
const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<BPLearnTableViewCell>(); });

// A null view is skipped, so an interface file without the line views still fills.
void hide(const std::shared_ptr<ui::ImageView>& view) {
  if (view) view->setHidden(true);
}

}  // namespace

// Each outlet binds a name in the interface file to a member. The members are set only when
// initWithTitle loads the file through connections().
BPLearnTableViewCell::BPLearnTableViewCell() : TableViewCell(ui::TableViewCellStyle::Default, "") {
  outlet("iconImageView", iconImageView_);
  outlet("titleLabel", titleLabel_);
  outlet("reddot", reddot_);
  outlet("topLineImageView", topLineImageView_);
  outlet("bottomLineImageView", bottomLineImageView_);
}

std::shared_ptr<BPLearnTableViewCell> BPLearnTableViewCell::initWithTitle(const std::string& title,
                                                                          unsigned type, bool isColorfulTitle,
                                                                          unsigned drawType) {
  auto cell = std::make_shared<BPLearnTableViewCell>();
  // On a failed load the cell is not filled and null is returned to the caller.
  if (!ui::InterfaceLoader::loadInto(kInterfaceName, cell, cell->connections())) return nullptr;
  cell->setCellWithTitle(title, type, isColorfulTitle, drawType);
  return cell;
}

// The third parameter, the colour flag, is unnamed and never read.
void BPLearnTableViewCell::setCellWithTitle(const std::string& title, unsigned type, bool,
                                            unsigned drawType) {
  if (titleLabel_) {
    titleLabel_->setTextColor(ui::Color::blackColor());
    titleLabel_->setText(title);
    titleLabel_->setFont(ui::Font::named("HelveticaNeue-Light", kTitleFontSize));
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
  }
  if (reddot_) {
    // The dot is decided at fill time only. A shown cell keeps its dot until it is filled again,
    // which the controller does by reloading on "RefreshRedDot". Only types 0 and 1 can answer
    // true.
    const bool unread = discover::hasUnreadArticles(static_cast<discover::FunctionType>(type));
    // The image is set only when the dot is shown; otherwise the view is just hidden.
    if (unread) reddot_->setImage(ui::Image::named(kDotImage));
    reddot_->setHidden(!unread);
  }
  hide(topLineImageView_);
  hide(bottomLineImageView_);
  // For a type outside 0 to 4, the icon is asked for under the empty name.
  if (iconImageView_) iconImageView_->setImage(ui::Image::named(getImageNameWithFunctionType(type)));
  // Kept only for cellType(); nothing in this file reads it.
  cellType_ = drawType;
}

// The values match discover::FunctionType. For example, type 1 (kKnowledge) gives "血压知识.png".
std::string BPLearnTableViewCell::getImageNameWithFunctionType(unsigned type) {
  switch (type) {
    case discover::kMorningTips:
      return "养生早点.png";
    case discover::kKnowledge:
      return "血压知识.png";
    case discover::kScan:
      return "扫一扫.png";
    case discover::kMeasureReminder:
      return "测量提醒.png";
    case discover::kQuestions:
      return "常见问题.png";
    default:
      return "";
  }
}
