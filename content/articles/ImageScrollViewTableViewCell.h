#pragma once
// A row of the article list, laid out by its interface file "ImageScrollViewTableViewCell": the article's
// square picture, its title and the beginning of its text. The list fills them.

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ImageScrollViewTableViewCell : public ui::TableViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "ImageScrollViewTableViewCell";

  ImageScrollViewTableViewCell();

  // A cell read from its interface file with its lines hidden; the arguments change nothing.
  static std::shared_ptr<ImageScrollViewTableViewCell> initWithTitle(const std::string& title, unsigned type,
                                                                     bool isColorfulTitle, unsigned drawType);
  void setCellWithTitle(const std::string& title, unsigned type, bool isColorfulTitle, unsigned drawType);

  const std::shared_ptr<ui::ImageView>& heartImageView() const { return heartImageView_; }
  const std::shared_ptr<ui::Label>& bpReasultLabel() const { return bpReasultLabel_; }
  const std::shared_ptr<ui::Label>& unitLabel() const { return unitLabel_; }

 private:
  std::shared_ptr<ui::ImageView> heartImageView_, topLineImageView_, bottomLineImageView_;
  std::shared_ptr<ui::Label> bpReasultLabel_, unitLabel_, timeLabel_;
};
