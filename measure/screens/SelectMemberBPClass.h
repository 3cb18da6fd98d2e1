#pragma once
// The member strip of the history page: the same people in the same order as the who-measures picker, in a
// scrolling grid rebuilt at every appearance; a tap posts "SelectMemberBPData" with the person's cloud user
// number. The history page shows, slides and removes it.

#include "measure/picker/MemberGridController.h"

namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

class SelectMemberBPClass : public MemberGridController {
 public:
  static constexpr double kAvatarRadius = 30.0;
  static constexpr ui::Rect kShortPhoneFrame{0, 0, 320, 375};
  static constexpr ui::Rect kFrame{0, 0, 320, 455};

  SelectMemberBPClass();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  std::shared_ptr<ui::ScrollView> myScrollView() const { return myScrollView_.lock(); }

 protected:
  void didPick(const MemberPickerRow& row) override;

 private:
  std::weak_ptr<ui::ScrollView> myScrollView_;
  std::shared_ptr<ui::View> selectMemberBPView_;
  std::weak_ptr<ui::ImageView> selectBackImageView_;
};
