#pragma once
// The wrist-angle gauge: a hand on a dial turns with the angle its owner reports, in degrees, and a
// "Continue" button grows in (0.5 s) while the angle lies within 10 to 30 degrees and shrinks away (0.5 s)
// outside. While it shrinks the button still counts as shown. The owner feeds the angle and gives the button
// its action. Without its dial picture the gauge stays empty. Main thread only.

#include <memory>

#include "platform/ui/views/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class KA40AngleDetectiveView : public ui::View {
 public:
  static constexpr float kLowestAngle = 10;
  static constexpr float kHighestAngle = 30;
  static constexpr double kButtonSeconds = 0.5;

  static std::shared_ptr<KA40AngleDetectiveView> make(const ui::Rect& frame = {});

  // Turns the hand to the angle and shows or hides the button; true only when this call added the button.
  bool rotateHandWithAngle(float angle);
  // Adds the button, growing; false when one is there (also while it shrinks away).
  bool loadStartMeasureButton();
  // Shrinks the button away and then removes it.
  void removeStartMeasureButton();

  const std::shared_ptr<ui::View>& baseView() const { return baseView_; }
  const std::shared_ptr<ui::ImageView>& angleBackgroundImageView() const { return angleBackgroundImageView_; }
  const std::shared_ptr<ui::ImageView>& handImageView() const { return handImageView_; }
  const std::shared_ptr<ui::Button>& startMeasureButton() const { return startMeasureButton_; }

 private:
  explicit KA40AngleDetectiveView(const ui::Rect& frame) : View(frame) {}
  void build(const ui::ImagePtr& dial);

  std::shared_ptr<ui::View> baseView_;
  std::shared_ptr<ui::ImageView> angleBackgroundImageView_;
  std::shared_ptr<ui::ImageView> handImageView_;
  std::shared_ptr<ui::Button> startMeasureButton_;
  bool shrinking_ = false;
};
