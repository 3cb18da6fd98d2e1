#pragma once
// The window's first root: the launch picture, under the splash, until the splash ends.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/ImageView.h"

class LaunchScreenView : public ui::ViewController {
 public:
  LaunchScreenView() : ViewController("LaunchScreenView") { outlet("loadingImageView", loadingImageView_); }

  std::shared_ptr<ui::ImageView> loadingImageView() const { return loadingImageView_.lock(); }

 private:
  std::weak_ptr<ui::ImageView> loadingImageView_;
};
