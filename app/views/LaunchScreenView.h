#pragma once
// The window's first root: the launch picture, under the splash, until the splash ends.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/ImageView.h"

class LaunchScreenView : public ui::ViewController {
 public:
  LaunchScreenView() : ViewController("LaunchScreenView") { outlet("loadingImageView", loadingImageView_); }

  std::shared_ptr<ui::ImageView> loadingImageView() const { return loadingImageView_.lock(); }
  // The launch picture for the phone: "loading-3.5.png" at 320 x 480 on a phone 480 points high, else
  // "loading-4.png" at 320 x 568.
  void showLaunchPicture();

 private:
  std::weak_ptr<ui::ImageView> loadingImageView_;
};
