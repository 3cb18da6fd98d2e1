#pragma once
// The measuring guide (title "测量指导"): four full-screen pictures paged sideways by swiping or with the
// button, whose last title "开始测量" leads to the home screen's Measure module.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollView.h"

namespace ui {
class Button;
}

class MeasureGuideViewController : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  MeasureGuideViewController();

  void viewDidLoad() override;
  void back();
  void nextButtonPressed(ui::Object& sender);
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  std::shared_ptr<ui::ScrollView> containerScrollView() const { return containerScrollView_.lock(); }
  std::shared_ptr<ui::Button> nextButton() const { return nextButton_.lock(); }
  unsigned pageNum() const { return pageNum_; }

 private:
  void showButtonTitle();

  std::weak_ptr<ui::ScrollView> containerScrollView_;
  std::weak_ptr<ui::Button> nextButton_;
  unsigned pageNum_ = 1;
};
