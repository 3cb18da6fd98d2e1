#pragma once
// The drawing properties of a view beyond its frame: rounded corners, border, clipping, shadow, anchor
// point, and animations added under a key. Every view has one (`view.layer()`); its position, opacity and
// transform are the view's centre, alpha and transform.

#include <map>
#include <string>
#include <vector>

#include "platform/ui/animation/LayerAnimation.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/graphics/Color.h"

namespace ui {

class View;

class Layer {
 public:
  explicit Layer(View& view) : view_(view) {}

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  const Color& borderColor() const { return borderColor_; }
  void setBorderColor(const Color& color);
  bool masksToBounds() const;
  void setMasksToBounds(bool masks);

  const Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(const Color& color);
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double opacity);
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);

  // The point of the bounds (in unit coordinates) that sits at the position and that transforms turn about.
  // Changing it keeps the position, so the frame moves.
  Point anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(Point anchor);
  Point position() const;
  void setPosition(Point position);
  double opacity() const;
  void setOpacity(double opacity);
  AffineTransform affineTransform() const;
  void setAffineTransform(const AffineTransform& transform);

  // Kept for callers that switch them around animations; drawing never rasterizes.
  bool shouldRasterize() const { return shouldRasterize_; }
  void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
  double rasterizationScale() const { return rasterizationScale_; }
  void setRasterizationScale(double scale) { rasterizationScale_ = scale; }

  // Keyed animations; adding under a key in use replaces that animation. A transition takes the layer's
  // picture at the moment it is added and fades it into what the layer shows from then on.
  void addAnimation(const std::string& key, BasicAnimation animation);
  void addTransition(const std::string& key, Transition transition);
  void removeAnimation(const std::string& key);
  // Also stops the view's property animations, whose completions then report unfinished.
  void removeAllAnimations();
  std::vector<std::string> animationKeys() const;

  // What drawing needs: the key-path animations' effect now and a running transition.
  struct RunningBasic {
    BasicAnimation animation;
    double start = 0;
  };
  struct RunningTransition {
    Transition transition;
    double start = 0;
    ImagePtr before;
  };
  const std::map<std::string, RunningBasic>& basicAnimations() const { return basics_; }
  const RunningTransition* runningTransition(double now) const;
  bool hasRunningAnimations(double now) const;
  // The same, leaving out animations that repeat for ever.
  bool hasEndingAnimations(double now) const;

 private:
  void changed();
  void finishBasic(const std::string& key, double start);
  View& view_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::blackColor();
  Color shadowColor_ = Color::blackColor();
  double shadowOpacity_ = 0;
  Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  Point anchorPoint_{0.5, 0.5};
  bool shouldRasterize_ = false;
  double rasterizationScale_ = 1;
  std::map<std::string, RunningBasic> basics_;
  std::map<std::string, RunningTransition> transitions_;
};

}  // namespace ui
