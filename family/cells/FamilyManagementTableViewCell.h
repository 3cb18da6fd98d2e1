#pragma once
// A family member's row (the family list's and the reminder member picker's), laid out by its interface file
// "FamilyManagementTableViewCell": the portrait, the name and the separator lines of its draw type.

#include <memory>
#include <string>

#include "platform/ui/tables/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class FamilyManagementTableViewCell : public ui::TableViewCell {
 public:
  static constexpr char kReuseIdentifier[] = "FamilyManagementTableViewCell";

  FamilyManagementTableViewCell();

  // Of the arguments only the draw type has an effect.
  static std::shared_ptr<FamilyManagementTableViewCell> initWithTitle(const std::string& title, int type,
                                                                      bool isColorfulTitle,
                                                                      unsigned drawType);
  void setCellWithTitle(const std::string& title, int type, bool isColorfulTitle, unsigned drawType);

  const std::shared_ptr<ui::ImageView>& memberImageView() const { return memberImageView_; }
  const std::shared_ptr<ui::Label>& memberName() const { return memberName_; }
  const std::shared_ptr<ui::ImageView>& topLineImageView() const { return topLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomLineImageView() const { return bottomLineImageView_; }

 private:
  std::shared_ptr<ui::ImageView> memberImageView_;
  std::shared_ptr<ui::Label> memberName_;
  std::shared_ptr<ui::ImageView> topLineImageView_, bottomLineImageView_;
};
