#pragma once
// A person in an avatar grid: the portrait, round, and the name under it. The picker's and the member
// strip's cells differ only in their interface files and outlet names.

#include <memory>
#include <string>

#include "platform/ui/collections/CollectionViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MemberPickerRow;

class MemberAvatarCell : public ui::CollectionViewCell {
 public:
  // Shows the row: its stored portrait, else the portrait downloaded by URL (kept on the member's record
  // when it arrives) with "默认头像@2x.png" until then; its name.
  void showRow(const MemberPickerRow& row, double avatarRadius);

  std::shared_ptr<ui::ImageView> avatar() const { return avatar_.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return name_.lock(); }

 protected:
  MemberAvatarCell(const std::string& avatarOutlet, const std::string& nameOutlet);
  // Reads the interface file onto the cell; false when it yields no cell.
  static bool load(const std::string& interfaceName, const std::shared_ptr<MemberAvatarCell>& cell);

 private:
  std::weak_ptr<ui::ImageView> avatar_;
  std::weak_ptr<ui::Label> name_;
};

class MeasureCollectionViewCell : public MemberAvatarCell {
 public:
  static constexpr char kReuseIdentifier[] = "MeasureCollectionViewCell";
  MeasureCollectionViewCell() : MemberAvatarCell("memberUserImage", "memberUserNameLabel") {}
  static std::shared_ptr<MeasureCollectionViewCell> make();
};

class SelectMemberBPCollectionViewCell : public MemberAvatarCell {
 public:
  static constexpr char kReuseIdentifier[] = "SelectMemberBPCollectionViewCell";
  SelectMemberBPCollectionViewCell() : MemberAvatarCell("memberImageView", "memberNameLabel") {}
  static std::shared_ptr<SelectMemberBPCollectionViewCell> make();
};
