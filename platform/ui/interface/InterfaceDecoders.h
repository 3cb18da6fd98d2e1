#pragma once
// Readers of the keys each kind of view takes in an interface file, for factories of new kinds to reuse
// (a text field's factory reads the control keys with decodeControl, say).
//
//   Control:      "enabled", "selected", "actions": [{"event": ..., "action": ...}]
//                 events: touchDown, touchUpInside, touchUpOutside, touchCancel, valueChanged,
//                 editingDidBegin, editingChanged, editingDidEnd, editingDidEndOnExit
//   Label:        "text", "font", "textColor", "textAlignment" (left, center, right, justified, natural),
//                 "numberOfLines", "lineBreakMode" (wordWrap, charWrap, clip, truncateHead,
//                 truncateTail, truncateMiddle), "adjustsFontSizeToFitWidth", "minimumScaleFactor"
//   Button:       "buttonType" (custom, system, roundedRect), "title", "titleColor", "image",
//                 "backgroundImage", "font", "contentEdgeInsets", "titleEdgeInsets", "imageEdgeInsets",
//                 "contentHorizontalAlignment" (center, left, right, fill), "states": {"highlighted" |
//                 "selected" | "disabled": {"title", "titleColor", "image", "backgroundImage"}}
//   ImageView:    "image"
//   ActivityIndicator: "style" (whiteLarge, white, gray), "color", "animating", "hidesWhenStopped"
//   Switch:       "on", "onTintColor"
//   PageControl:  "numberOfPages", "currentPage", "hidesForSinglePage", "pageIndicatorTintColor",
//                 "currentPageIndicatorTintColor"
//   TabBar:       "barTintColor", "selectedImageTintColor", "items": [{"title", "image",
//                 "selectedImage", "tag", "badgeValue", "outlet"}], "selectedIndex"

#include "platform/ui/interface/InterfaceKinds.h"

namespace ui {

class Label;

void decodeControl(Control& control, const InterfaceNode& node, InterfaceContext& context);
void decodeLabel(Label& label, const InterfaceNode& node);

}  // namespace ui
