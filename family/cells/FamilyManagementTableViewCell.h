#pragma once
// The row of the family list (and of the reminders' member picker), laid out by its interface file
// "FamilyManagementTableViewCell": the member's portrait and name between two separator lines. The cell
// shows the lines of its draw type; the list fills portrait and name.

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

  // A cell read from its interface file with the draw type's lines; the title, type and colour flag change
  // nothing.
  static std::shared_ptr<FamilyManagementTableViewCell> initWithTitle(const std::string& title, int type,
                                                                      bool isColorfulTitle, int drawType);
  // Draw type 0 shows the top line, 1 the bottom line, 2 both, any other neither.
  void setCellWithTitle(const std::string& title, int type, bool isColorfulTitle, int drawType);

  const std::shared_ptr<ui::ImageView>& memberImageView() const { return memberImageView_; }
  const std::shared_ptr<ui::Label>& memberName() const { return memberName_; }
  const std::shared_ptr<ui::ImageView>& topLineImageView() const { return topLineImageView_; }
  const std::shared_ptr<ui::ImageView>& bottomLineImageView() const { return bottomLineImageView_; }

 private:
  std::shared_ptr<ui::ImageView> memberImageView_, topLineImageView_, bottomLineImageView_;
  std::shared_ptr<ui::Label> memberName_;
};
