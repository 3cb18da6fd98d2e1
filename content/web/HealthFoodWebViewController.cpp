/*
 * Makes the article web page a WebPageScreen bound to its own interface file and registers it as
 * that file's owner; only on the short phone does it resize its web view.
 */
#include "content/web/HealthFoodWebViewController.h"

#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/web/WebView.h"

namespace {

constexpr char kInterfaceName[] = "HealthFoodWebViewController";
const ui::Rect kShortPhoneFrame{0, 0, 320, 480};

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<HealthFoodWebViewController>();
});

}  // namespace

HealthFoodWebViewController::HealthFoodWebViewController() : WebPageScreen(kInterfaceName) {}

void HealthFoodWebViewController::placeWebView(bool shortPhone) {
  if (shortPhone && webView_) webView_->setFrame(kShortPhoneFrame);
}
