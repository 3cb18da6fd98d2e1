#pragma once
// The scan page (title "扫一扫"): it opens the code scanner over the whole window at once, unless the camera
// is there and the application may not use it, which an alert says. The scanner goes when the page goes.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/geometry/Geometry.h"

class BPMScaningViewController : public ui::ViewController {
 public:
  static constexpr ui::Rect kScannerFrame{55, 124, 210, 210};
  static constexpr double kScannerFadeSeconds = 0.3;

  BPMScaningViewController() : ViewController("BPMScaningViewController") {}

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void back();
  void saoBtnClick();

  std::shared_ptr<ui::ViewController> scanner() const { return scanner_.lock(); }

 private:
  void removeScanner();

  std::weak_ptr<ui::ViewController> scanner_;
};
