/*
 * Makes the general web page screen the owner of its interface file and a screen the registry can
 * build by name. The opener's "webStr" and "webTitle" arguments are copied into the new screen
 * before its view loads.
 */
#include "content/web/LearnWebViewController.h"

#include "common/shell/ScreenRegistry.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/web/WebView.h"

namespace {

constexpr char kInterfaceName[] = "LearnWebViewController";
const ui::Rect kShortPhoneFrame{0, 0, 320, 480};
const ui::Rect kOtherFrame{0, 0, 320, 568};

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<LearnWebViewController>(); });

const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments& arguments) {
  auto page = std::make_shared<LearnWebViewController>();
  page->setWebStr(screenArgument<std::string>(arguments, "webStr"));
  page->setWebTitle(screenArgument<std::string>(arguments, "webTitle"));
  return page;
});

}  // namespace

LearnWebViewController::LearnWebViewController() : WebPageScreen(kInterfaceName) {}

void LearnWebViewController::placeWebView(bool shortPhone) {
  // Both phone sizes get a full-width frame, 480 or 568 points high.
  if (webView_) webView_->setFrame(shortPhone ? kShortPhoneFrame : kOtherFrame);
}
