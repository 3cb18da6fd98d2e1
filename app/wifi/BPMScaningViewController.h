#pragma once
// The scan page (title "扫一扫"): it opens the code scanner over the whole window at once, unless the camera
// is there and the application may not use it, which an alert says. The scanner is a child of the window's
// root controller and stays on the window when the page goes, until it closes itself; each load of the page
// opens one more.

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/geometry/Geometry.h"

class BPMScaningViewController : public ui::ViewController {
 public:
  static constexpr ui::Rect kScannerFrame{55, 124, 210, 210};
  static constexpr double kScannerFadeSeconds = 0.3;

  BPMScaningViewController() : ViewController("BPMScaningViewController") {}

  void viewDidLoad() override;
  void back();
  void saoBtnClick();
};
