#pragma once
// A row of the Discover tab, laid out by its interface file "BPLearnTableViewCell": the entry's icon and
// title, and a red dot while articles of the entry's kind wait unread (recomputed at every fill).

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class BPLearnTableViewCell : public ui::TableViewCell {
 public:
  BPLearnTableViewCell();

  // A cell read from its interface file and filled; null when the file cannot be read.
  static std::shared_ptr<BPLearnTableViewCell> initWithTitle(const std::string& title, unsigned type,
                                                             bool isColorfulTitle, unsigned drawType);
  // The title in black whatever the colour flag; the dot; no separator lines; the icon of the type.
  void setCellWithTitle(const std::string& title, unsigned type, bool isColorfulTitle, unsigned drawType);
  // "养生早点.png", "血压知识.png", "扫一扫.png", "测量提醒.png", "常见问题.png" for types 0 to 4, else "".
  static std::string getImageNameWithFunctionType(unsigned type);

  unsigned cellType() const { return cellType_; }
  const std::shared_ptr<ui::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::ImageView>& reddot() const { return reddot_; }

 private:
  unsigned cellType_ = 0;
  std::shared_ptr<ui::ImageView> iconImageView_, reddot_, topLineImageView_, bottomLineImageView_;
  std::shared_ptr<ui::Label> titleLabel_;
};
