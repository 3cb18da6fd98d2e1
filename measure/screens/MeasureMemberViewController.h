#pragma once
// The who-measures picker: a full-screen overlay of the account holder and every family member; a tap on
// a person posts "StartBPMeasure" and then "SelectMemberBPData" with the person's cloud user number, the
// close control posts "RemoveBPMeasureSelectPage". The measuring screen shows it and takes it away.

#include "measure/picker/MemberGridController.h"

class MeasureMemberViewController : public MemberGridController {
 public:
  static constexpr double kAvatarRadius = 45.0;
  static constexpr ui::Rect kShortPhoneGridFrame{0, 100, 320, 380};

  MeasureMemberViewController();
  void viewDidLoad() override;
  void removeButtonPressed();

 protected:
  void didPick(const MemberPickerRow& row) override;
};
