#pragma once
// The row of the device list, read from its interface file: the serial number (timeLabel), the connection
// text (bpReasultLabel) and picture (heartImageView), and grey divider lines at its top and bottom chosen by
// the draw type.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

inline constexpr char kDeviceManagerCellIdentifier[] = "NXDeviceManagerTableViewCell";

class NXDeviceManagerTableViewCell : public ui::TableViewCell {
 public:
  NXDeviceManagerTableViewCell();

  // A cell from the interface file, set up with the arguments; null when the file cannot be read.
  static std::shared_ptr<NXDeviceManagerTableViewCell> initWithTitle(const std::string& title,
                                                                     std::uint64_t type, bool isColorfulTitle,
                                                                     std::uint64_t drawType);
  // Draw type 0: top line; 1: bottom line; 2: both; any other: none. Only the draw type is used.
  void setCellWithTitle(const std::string& title, std::uint64_t type, bool isColorfulTitle,
                        std::uint64_t drawType);

  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& bpReasultLabel() const { return bpReasultLabel_; }
  const std::shared_ptr<ui::ImageView>& heartImageView() const { return heartImageView_; }
  const std::shared_ptr<ui::ImageView>& topLineImageView() const { return topLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomLineImageView() const { return bottomLineImageView_; }
  std::uint64_t cellType() const { return cellType_; }

 private:
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> bpReasultLabel_;
  std::shared_ptr<ui::ImageView> heartImageView_;
  std::shared_ptr<ui::ImageView> topLineImageView_;
  std::shared_ptr<ui::ImageView> bottomLineImageView_;
  std::uint64_t cellType_ = 0;
};
