#pragma once
// A view whose content is larger than itself: the content offset is the bounds' origin, the content size
// says how far it may go, and the content inset adds room around the content (a pull-to-refresh header
// sits in it while refreshing). A finger drags the content (past the edges by half the distance, when it
// bounces); on lifting, the content glides on with the finger's speed, or settles on the nearest page when
// paging, or springs back inside the edges. Moves are drawn frame by frame on the run loop's clock, and the
// delegate hears each move, the start and end of a drag, and the end of gliding or of an animated scroll.
//
// A drag only begins in a direction the view can scroll (content larger than the view, or always bouncing
// that way), so a horizontal carousel inside a vertical page lets vertical drags through to the page.

#include <memory>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class FrameAnimation;
class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
};

// Views that ride on a scroll view (a pull-to-refresh header) hear its moves and the end of each drag,
// before the scroll view decides where the content goes next.
class ScrollViewObserver {
 public:
  virtual ~ScrollViewObserver() = default;
  virtual void observedScrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void observedScrollViewWillEndDragging(ScrollView& /*scrollView*/) {}
};

class ScrollView : public View {
 public:
  explicit ScrollView(const Rect& frame = {});
  ~ScrollView() override;

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // An animated change moves over 0.3 s and ends with scrollViewDidEndScrollingAnimation.
  void setContentOffset(Point offset, bool animated = false);
  // Where the content comes to rest: the end of the animated scroll or glide under way, else the offset.
  Point targetContentOffset() const;
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& insets);
  // The offsets the content rests between.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  // Pages are the view's own width and height.
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }

  // Scrolls just enough to show the rectangle (content coordinates), as far as the content allows.
  void scrollRectToVisible(const Rect& rect, bool animated);
  // A wheel or trackpad step: moves by `delta` within the edges, without bouncing; false when nothing moved.
  bool scrollBy(Point delta);
  // Whether a tap on the status bar may bring the content back to its top (the phone's default: yes).
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
  // A tap on the status bar: the content goes back to its top edge, animated. False, and nothing moves, when
  // the view does not scroll to top or its content is (or is heading) at its top already, whether it could
  // move up and down or not (a sideways carousel, a table lying whole in a page): the tap is then another
  // scroll view's.
  bool scrollToTop();

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return motion_ && decelerating_; }

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void addObserver(std::weak_ptr<ScrollViewObserver> observer);
  void removeObserver(const ScrollViewObserver* observer);
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

  void didMoveToSuperview() override;

 protected:
  // Subclasses lay out what the new offset shows (tables place their visible rows).
  virtual void contentOffsetDidChange() {}
  // Whether a drag that has moved by `translation` (window points) should scroll; tables also take
  // sideways drags on a row for swipe-to-delete.
  virtual bool shouldBeginPan(Point translation) const;
  // A sideways drag that the subclass took over: it receives the drag instead of the scrolling.
  virtual bool takesPan(Point /*translation*/) { return false; }
  virtual void takenPanChanged(Point /*translation*/) {}
  virtual void takenPanEnded(Point /*translation*/, Point /*velocity*/) {}
  // Every move of the offset, by a finger, a glide or code.
  void notifyDidScroll();

 private:
  void handlePan();
  void beginDrag();
  void drag(Point translation);
  void endDrag(Point velocity);
  Point restingOffset(Point offset, Point velocity) const;
  Point clamped(Point offset) const;
  void moveTo(Point offset);
  void startMotion(Point to, double duration, bool decelerating);
  void finishMotion(Point to, bool decelerating);
  void stopMotion();
  void showIndicators(bool shown);
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;

  Size contentSize_;
  EdgeInsets contentInset_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool scrollsToTop_ = true;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  bool dragging_ = false;
  bool panTaken_ = false;
  Point dragStartOffset_;
  std::shared_ptr<FrameAnimation> motion_;
  Point motionTarget_;
  bool decelerating_ = false;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<View> horizontalIndicator_, verticalIndicator_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
};

}  // namespace ui
