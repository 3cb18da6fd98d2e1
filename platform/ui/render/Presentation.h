#pragma once
// How a view is drawn at a moment of the run loop's clock: its presentation values with its layer's
// key-path animations applied on top. What the renderer draws and what the window's picture works out it
// covers both come from here.

#include "platform/ui/geometry/AffineTransform.h"

namespace ui {

class View;

// The view's transform at `time`; `alpha` comes in as the presentation alpha and leaves with an opacity
// animation applied.
AffineTransform animatedTransform(const View& view, double time, double& alpha);

// The transform from the view's bounds coordinates to its superview's at `time`, given its transform then.
AffineTransform boundsToSuperview(const View& view, const AffineTransform& transform);

}  // namespace ui
