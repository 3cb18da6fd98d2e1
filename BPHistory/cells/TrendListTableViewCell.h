#pragma once
// The row of both reading lists, laid out by its interface file "TrendListTableViewCell": time, value and
// unit labels, the level (or heart), mood and medicine icons, and three separator lines. The list fills
// labels and icons; the cell itself shows the separator lines of its draw type, so that the rows of one
// day read as one group.

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class TrendListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "TrendListTableViewCell";

  TrendListTableViewCell();

  // A cell read from its interface file with the draw type applied; the title, type and colour flag are
  // taken for the callers' sake and change nothing.
  static std::shared_ptr<TrendListTableViewCell> initWithTitle(const std::string& title, int type,
                                                               bool isColorfulTitle, unsigned drawType);
  // Shows the separator lines of the draw type and keeps it as cellType.
  void setCellWithTitle(const std::string& title, int type, bool isColorfulTitle, unsigned drawType);

  unsigned cellType() const { return cellType_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& bpReasultLabel() const { return bpReasultLabel_; }
  const std::shared_ptr<ui::Label>& unitLabel() const { return unitLabel_; }
  const std::shared_ptr<ui::ImageView>& heartImageView() const { return heartImageView_; }
  const std::shared_ptr<ui::ImageView>& moodImageView() const { return moodImageView_; }
  const std::shared_ptr<ui::ImageView>& medicineImageView() const { return medicineImageView_; }
  const std::shared_ptr<ui::ImageView>& topLineImageView() const { return topLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomLineImageView() const { return bottomLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomShortLineImageView() const { return bottomShortLineImageView_; }

 private:
  unsigned cellType_ = 0;
  std::shared_ptr<ui::Label> timeLabel_, bpReasultLabel_, unitLabel_;
  std::shared_ptr<ui::ImageView> heartImageView_, moodImageView_, medicineImageView_;
  std::shared_ptr<ui::ImageView> topLineImageView_, bottomLineImageView_, bottomShortLineImageView_;
};
