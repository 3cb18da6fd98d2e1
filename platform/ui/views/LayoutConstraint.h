#pragma once
// A layout constraint: an attribute of a view equal to an attribute of another item times a multiplier plus
// a constant. The view that holds it (the constrained view's superview) applies it each time it lays out,
// after its own layoutSubviews: sizes first, then edges and centres, each of which moves the view and keeps
// its size. Moving or resizing the item makes the holder lay out again, so the view follows it.

#include <memory>

namespace ui {

class View;

enum class LayoutAttribute { Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };

class LayoutConstraint {
 public:
  LayoutConstraint(const std::shared_ptr<View>& view, LayoutAttribute attribute,
                   const std::shared_ptr<View>& item, LayoutAttribute itemAttribute, double multiplier,
                   double constant);

  // Both items are known weakly: the holder owns the constraint and is often one of them.
  std::shared_ptr<View> firstItem() const { return view_.lock(); }
  LayoutAttribute firstAttribute() const { return attribute_; }
  std::shared_ptr<View> secondItem() const { return item_.lock(); }
  LayoutAttribute secondAttribute() const { return itemAttribute_; }
  double multiplier() const { return multiplier_; }
  double constant() const { return constant_; }

  // Sizes apply before positions, so that an edge or a centre places the view at its final size.
  bool constrainsSize() const;
  // Sets the view's frame from the item's, both read in `holder`'s coordinates; nothing once either has gone.
  void apply(const View& holder) const;

 private:
  std::weak_ptr<View> view_;
  LayoutAttribute attribute_;
  std::weak_ptr<View> item_;
  LayoutAttribute itemAttribute_;
  double multiplier_;
  double constant_;
};

}  // namespace ui
