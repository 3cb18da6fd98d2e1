// Factories of the content kinds.
//
//   WebView: "scalesPageToFit", "contentInset": [top, left, bottom, right] (of the page's scroll view)

#include "platform/ui/interface/ControlKindGroups.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/web/WebView.h"

namespace ui {

void registerContentKinds(InterfaceKinds& kinds) {
  kinds.add(
      "WebView", [] { return std::make_shared<WebView>(); },
      [](View& view, const InterfaceNode& node, InterfaceContext&) {
        auto web = viewOfKind<WebView>(view, node, "WebView");
        if (!web) return;
        if (auto scales = node.boolean("scalesPageToFit")) web->setScalesPageToFit(*scales);
        if (auto insets = node.insets("contentInset")) web->scrollView()->setContentInset(*insets);
      });
}

}  // namespace ui
