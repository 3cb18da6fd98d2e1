// The view tree: adding, ordering and removing subviews with their hooks, the window a view is in, tags,
// hit-testing, coordinate conversion and the first responder.

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// Visits the root before its subviews, depth first. It walks a copy of each subview list, so a
// hook that adds or removes subviews during the walk does not break the iteration.
void forEachInTree(View& root, const std::function<void(View&)>& visit) {
  visit(root);
  auto subviews = root.subviews();
  for (auto& subview : subviews) forEachInTree(*subview, visit);
}

}  // namespace

// Climbs to the topmost ancestor; only a root whose windowIfRoot answers gives a window, so a tree
// not attached to one yields null.
std::shared_ptr<Window> View::window() const {
  const View* top = this;
  while (auto parent = top->superview_.lock()) top = parent.get();
  return top->windowIfRoot();
}

void View::addSubview(std::shared_ptr<View> view) {
  insertAt(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
  insertAt(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
  // A sibling that is null or not a subview puts the view on top, as addSubview would.
  insertAt(std::move(view), found == subviews_.end() ? subviews_.size() : found - subviews_.begin());
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
  insertAt(std::move(view), found == subviews_.end() ? subviews_.size() : found - subviews_.begin() + 1);
}

// Refuses null, this view itself, and any ancestor of this view, since adding one would make a
// cycle. It needs a shared_ptr to this view to set the child's weak superview link.
void View::insertAt(std::shared_ptr<View> view, std::size_t index) {
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  auto self = strongAs<View>();
  if (!self) {
    platform::logError("ui: a view must be owned by a shared_ptr before it takes subviews");
    return;
  }
  // Reordering inside the same superview fires no hooks. The index counts positions before
  // removal, so one past the old slot shifts down: with [A,B,C], inserting A at 2 erases to [B,C]
  // and index 1 gives [B,A,C].
  if (view->superview().get() == this) {
    auto current = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t currentIndex = current - subviews_.begin();
    subviews_.erase(current);
    if (index > currentIndex) --index;
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    view->setNeedsDisplay();
    return;
  }
  // Both windows are read before anything moves. The hook order is: willMoveToSuperview,
  // willMoveToWindow over the moved tree (only on a window change), the old parent's
  // willRemoveSubview, the insert, didMoveToWindow over the tree, didMoveToSuperview, then
  // didAddSubview here.
  auto oldWindow = view->window();
  auto newWindow = window();
  view->willMoveToSuperview(self);
  if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
  if (auto old = view->superview()) {
    // Marks the old area for redraw while the view still sits in its old superview.
    view->setNeedsDisplay();
    view->detachFrom(*old);
  }
  subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
  view->superview_ = self;
  if (oldWindow != newWindow) forEachInTree(*view, [](View& v) { v.didMoveToWindow(); });
  view->didMoveToSuperview();
  didAddSubview(view);
  view->setNeedsLayout();
  view->setNeedsDisplay();
}

void View::detachFrom(View& parent) {
  auto self = strongAs<View>();
  parent.willRemoveSubview(self);
  std::erase(parent.subviews_, self);
  superview_.reset();
}

void View::removeFromSuperview() {
  auto parent = superview();
  if (!parent) return;
  auto self = strongAs<View>();  // keeps this view alive through its hooks
  auto oldWindow = window();
  // Forced, so a first responder in this subtree is resigned before the view leaves its window
  // even if it refuses.
  if (oldWindow) endEditing(true);
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWillMoveToWindow(nullptr);
  setNeedsDisplay();
  detachFrom(*parent);
  if (oldWindow) forEachInTree(*this, [](View& v) { v.didMoveToWindow(); });
  didMoveToSuperview();
}

void View::notifyWillMoveToWindow(const std::shared_ptr<Window>& newWindow) {
  forEachInTree(*this, [&](View& v) { v.willMoveToWindow(newWindow); });
}

void View::bringSubviewToFront(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  // Moves the view to the end and keeps the others' order: [A,B,C] with A gives [B,C,A]; the last
  // subview is the front-most for hit-testing.
  std::rotate(found, found + 1, subviews_.end());
  subviews_.back()->setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  // Moves the view to the start: [A,B,C] with C gives [C,A,B].
  std::rotate(subviews_.begin(), found, found + 1);
  subviews_.front()->setNeedsDisplay();
}

bool View::isDescendantOf(const View* view) const {
  // A view counts as its own descendant, which is what lets insertAt reject adding an ancestor.
  for (const View* v = this; v; v = v->superview_.lock().get()) {
    if (v == view) return true;
  }
  return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Checks this view first. A view whose tag was never set has tag 0, so viewWithTag(0) usually
  // answers the receiver.
  if (tag_ == tag) return strongAs<View>();
  for (auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// Hit-testing follows the model values: a hidden, transparent or non-interactive view and everything in it
// take no touches, and a subview outside its superview's bounds cannot be hit there.
std::shared_ptr<View> View::hitTest(Point point) {
  // A point outside this view's bounds ends the search here, even where a subview extends past
  // them; an alpha below 0.01 counts as transparent.
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
  // Tries subviews from last to first, front-most first, converting the point into each subview's
  // bounds coordinates.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (auto hit = (*it)->hitTest((*it)->convertPointFrom(point, this))) return hit;
  }
  return strongAs<View>();
}

bool View::pointInside(Point point) const {
  return bounds_.contains(point);
}

namespace {

// From a view's bounds coordinates to its superview's, and back.
Point toSuperview(const View& view, Point p) {
  Rect bounds = view.bounds();
  Point anchor = view.layer().anchorPoint();
  // Measures from the anchor: with bounds (0,0,100,50) and anchor (0.5,0.5), point (100,50)
  // becomes (50,25); with the identity transform and centre (200,100) it lands at (250,125).
  Point local{p.x - bounds.minX() - anchor.x * bounds.width(),
              p.y - bounds.minY() - anchor.y * bounds.height()};
  Point moved = view.transform().apply(local);
  return {moved.x + view.center().x, moved.y + view.center().y};
}

Point fromSuperview(const View& view, Point p) {
  Rect bounds = view.bounds();
  Point anchor = view.layer().anchorPoint();
  // Undoes toSuperview step by step: remove the centre, apply the inverse transform, then add back
  // the anchor offset and the bounds origin.
  Point local = view.transform().inverted().apply(Point{p.x - view.center().x, p.y - view.center().y});
  return {local.x + bounds.minX() + anchor.x * bounds.width(),
          local.y + bounds.minY() + anchor.y * bounds.height()};
}

Point toRoot(const View* view, Point p) {
  // Stops below the topmost view, so root coordinates are that ancestor's own bounds coordinates.
  for (; view && view->superview(); view = view->superview().get()) p = toSuperview(*view, p);
  return p;
}

Point fromRoot(const View* view, Point p) {
  std::vector<const View*> chain;
  for (; view && view->superview(); view = view->superview().get()) chain.push_back(view);
  // Converts from the topmost ancestor down to the view, the reverse of the order toRoot uses.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = fromSuperview(**it, p);
  return p;
}

}  // namespace

Point View::convertPointTo(Point point, const View* view) const {
  Point inRoot = toRoot(this, point);
  // A null target means the root's coordinates.
  return view ? fromRoot(view, inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* view) const {
  // Direct path for the superview, which is the case hitTest uses for each child.
  if (view && view == superview_.lock().get()) return fromSuperview(*this, point);
  Point inRoot = view ? toRoot(view, point) : point;
  return fromRoot(this, inRoot);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
  // Converts the origin and the opposite corner; min and abs keep the width and height
  // non-negative when a transform flips the axes.
  Point a = convertPointTo(rect.origin, view), b = convertPointTo({rect.maxX(), rect.maxY()}, view);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
  Point a = convertPointFrom(rect.origin, view), b = convertPointFrom({rect.maxX(), rect.maxY()}, view);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool View::becomeFirstResponder() {
  auto window = this->window();
  if (!canBecomeFirstResponder() || !window) return false;
  // The window performs the switch and returns its outcome.
  return window->makeFirstResponder(strongAs<View>());
}

bool View::resignFirstResponder() {
  auto window = this->window();
  // Returns true when there is nothing to resign: no window, or this view is not the first
  // responder.
  if (!window || !isFirstResponder()) return true;
  return window->makeFirstResponder(nullptr);
}

bool View::isFirstResponder() const {
  auto window = this->window();
  return window && window->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
  auto window = this->window();
  if (!window) return true;
  auto current = window->firstResponder();
  // Succeeds at once when no view in this subtree is the first responder.
  if (!current || !current->isDescendantOf(this)) return true;
  return window->makeFirstResponder(nullptr, force);
}

}  // namespace ui
