#pragma once
// The rectangle everything on screen is made of. A view has a frame in its superview, bounds of its own
// coordinate system, subviews drawn above it in order, a layer with its drawing properties, and gesture
// recognizers. Views are owned by std::shared_ptr: a superview holds its subviews, a subview knows its
// superview weakly.
//
// Setting the frame, bounds, centre, transform, alpha or background colour inside View::animate records an
// animation: the property takes its new value at once (what code reads), and the screen shows it moving
// there on the run loop's clock (the presentation value).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/animation/AnimationTypes.h"
#include "platform/ui/core/Bitmask.h"
#include "platform/ui/core/Responder.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/Layer.h"

namespace ui {

class GestureRecognizer;
class GraphicsContext;
class LayoutConstraint;
class ViewController;
class Window;

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// How a subview follows its superview's size changes.
enum class Autoresizing : unsigned {
  None = 0,
  FlexibleLeftMargin = 1,
  FlexibleWidth = 2,
  FlexibleRightMargin = 4,
  FlexibleTopMargin = 8,
  FlexibleHeight = 16,
  FlexibleBottomMargin = 32
};
template <>
struct IsBitmask<Autoresizing> : std::true_type {};

enum class TransitionStyle { CrossDissolve };

class View : public Responder {
 public:
  explicit View(const Rect& frame = {});
  ~View() override;

  // Geometry, in points. The frame is in the superview's bounds coordinates.
  Rect frame() const;
  void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& transform);
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // Appearance.
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> color);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // The tint of this view, else of the nearest superview that has one, else the system blue.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);

  // Identity.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The name the view is known by to tests: its outlet name when an interface file made it.
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  // Interaction.
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  Autoresizing autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(Autoresizing mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

  // Hierarchy. Adding a view that has a superview moves it.
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<Window> window() const;
  void addSubview(std::shared_ptr<View> view);
  void insertSubview(std::shared_ptr<View> view, std::size_t index);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  bool isDescendantOf(const View* view) const;
  // This view or the first descendant (depth first, in subview order) with the tag.
  std::shared_ptr<View> viewWithTag(int tag);

  // Layout: layoutSubviews runs before the next drawing (or at the next turn of the run loop) after
  // setNeedsLayout; layoutIfNeeded runs it now.
  void setNeedsLayout();
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  // Constraints on this view's subviews, applied each time it lays out (after layoutSubviews). A change of
  // a constraint's item's frame asks for that layout.
  void addConstraint(std::shared_ptr<LayoutConstraint> constraint);
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  virtual Size sizeThatFits(Size size) const { return bounds_.size.isEmpty() ? size : bounds_.size; }
  void sizeToFit();

  // Drawing: `draw` paints the view's own content in its bounds coordinates, above the background.
  void setNeedsDisplay();
  virtual void draw(GraphicsContext& context, const Rect& bounds);

  // What a user reads on the view and the picture it shows, for tests and accessibility.
  virtual std::string visibleText() const { return {}; }
  virtual ImagePtr visibleImage() const { return nullptr; }

  // Touches and coordinates. Points are in this view's bounds coordinates; a null view means the window.
  virtual std::shared_ptr<View> hitTest(Point point);
  virtual bool pointInside(Point point) const;
  Point convertPointTo(Point point, const View* view) const;
  Point convertPointFrom(Point point, const View* view) const;
  Rect convertRectTo(const Rect& rect, const View* view) const;
  Rect convertRectFrom(const Rect& rect, const View* view) const;

  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // The first responder of the view's window receives typed text.
  bool canBecomeFirstResponder() const override { return false; }
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder if it is this view or one of its descendants; `force` overrides a refusal.
  bool endEditing(bool force = false);
  // Text input asks its delegate here: a view may refuse to take or to give up the first responder, and
  // hears when it did. The window asks the new responder first, then the one that gives way.
  virtual bool shouldBecomeFirstResponder() { return true; }
  virtual bool shouldResignFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

  std::shared_ptr<Responder> nextResponder() const override;
  // The controller whose root view this is.
  std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
  void setViewController(std::weak_ptr<ViewController> controller) { controller_ = std::move(controller); }

  // Animations of the properties changed in `changes`, driven by the run loop's clock. The completion runs
  // on the main run loop after delay + duration (finished = false when the animation was removed first).
  static void animate(double duration, std::function<void()> changes,
                      std::function<void(bool finished)> completion = {});
  static void animate(double duration, double delay, AnimationCurve curve, std::function<void()> changes,
                      std::function<void(bool finished)> completion = {});
  // The view's picture fades into what `changes` make of it.
  static void transition(const std::shared_ptr<View>& view, double duration, TransitionStyle style,
                         std::function<void()> changes, std::function<void(bool finished)> completion = {});
  static void performWithoutAnimation(const std::function<void()>& changes);

  // The values on screen now, which differ from the model values while an animation runs.
  Point presentationCenter() const;
  Rect presentationBounds() const;
  AffineTransform presentationTransform() const;
  double presentationAlpha() const;
  std::optional<Color> presentationBackgroundColor() const;
  bool hasRunningAnimations() const;

  // Hooks for subclasses.
  virtual void willMoveToSuperview(const std::shared_ptr<View>&) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(const std::shared_ptr<Window>&) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(const std::shared_ptr<View>&) {}
  virtual void willRemoveSubview(const std::shared_ptr<View>&) {}
  virtual void tintColorDidChange() {}

 protected:
  // Subclasses that are windows answer themselves.
  virtual std::shared_ptr<Window> windowIfRoot() const { return nullptr; }
  virtual void hiddenDidChange() {}

 private:
  friend class Layer;
  friend class Animator;
  void insertAt(std::shared_ptr<View> view, std::size_t index);
  void detachFrom(View& parent);
  void notifyWillMoveToWindow(const std::shared_ptr<Window>& newWindow);
  void resizeSubviews(Size oldSize);
  void recordChange(AnimatedProperty property, AnimatedValue from, AnimatedValue to);
  std::optional<AnimatedValue> animatedValue(AnimatedProperty property) const;
  void stopPropertyAnimations();
  void layoutTree();
  // The holders of constraints whose item this view is lay out again.
  void frameDidChange();

  Point center_;
  Rect bounds_;
  AffineTransform transform_;
  Layer layer_{*this};
  std::optional<Color> backgroundColor_;
  std::optional<Color> tintColor_;
  double alpha_ = 1;
  bool hidden_ = false;
  bool clipsToBounds_ = false;
  bool userInteractionEnabled_ = true;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool applyingConstraints_ = false;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  Autoresizing autoresizingMask_ = Autoresizing::None;
  int tag_ = 0;
  std::string identifier_;
  std::weak_ptr<View> superview_;
  std::weak_ptr<ViewController> controller_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
  std::vector<std::weak_ptr<View>> constraintHolders_;
  mutable std::vector<RunningAnimation> animations_;
};

}  // namespace ui
