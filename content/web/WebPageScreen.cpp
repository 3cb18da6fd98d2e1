/*
 * Shows one web page from an address set before the view loads. viewDidLoad titles the page, lets
 * the subclass place the web view, warns when offline, then either loads the address or shows the
 * no-address label. The web view comes from the interface file through the "webView" outlet, and a
 * memory warning drops it.
 */
#include "content/web/WebPageScreen.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "common/shell/PushedPage.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/web/WebView.h"

namespace {

// Centred on a 320-point-wide screen: 80 + 160 / 2 = 160.
const ui::Rect kNoAddressFrame{80, 100, 160, 40};
constexpr double kNoAddressFontSize = 14;

}  // namespace

WebPageScreen::WebPageScreen(std::string interfaceName) : ViewController(std::move(interfaceName)) {
  outlet("webView", webView_);
}

void WebPageScreen::viewDidLoad() {
  // The back action holds the screen only weakly, so the title bar does not keep a closed screen
  // alive.
  std::weak_ptr<WebPageScreen> weakSelf = weakAs<WebPageScreen>();
  showPageTitle(*this, webTitle_.value_or(""), [weakSelf] {
    if (auto self = weakSelf.lock()) self->back();
  });
  placeWebView(ui::Screen::isShortPhone());
  if (!Cloud4CommonToolClass::getNetWorkIsExistence()) showOfflineAlert();
  if (!webStr_ || webStr_->empty()) {
    showNoAddressLabel();
    return;
  }
  if (webView_) webView_->loadRequest(ui::URLRequest::requestWithURL(*webStr_));
}

void WebPageScreen::didReceiveMemoryWarning() {
  ViewController::didReceiveMemoryWarning();
  // Detaching the delegate before dropping the web view means it cannot call back into this
  // screen.
  if (!webView_) return;
  webView_->removeFromSuperview();
  webView_->setDelegate({});
  webView_.reset();
}

void WebPageScreen::back() {
  popPage(*this);
}

void WebPageScreen::showOfflineAlert() {
  auto alert = std::make_shared<ui::AlertView>("", platform::localized(kOfflineMessage),
                                               std::weak_ptr<ui::AlertViewDelegate>(),
                                               platform::localized(kOfflineButton));
  alert->show();
}

void WebPageScreen::showNoAddressLabel() {
  noAddressLabel_ = std::make_shared<ui::Label>(kNoAddressFrame);
  noAddressLabel_->setText(kNoAddressText);
  noAddressLabel_->setTextAlignment(ui::TextAlignment::Center);
  noAddressLabel_->setTextColor(ui::Color::grayColor());
  noAddressLabel_->setFont(ui::Font::named("HelveticaNeue-Light", kNoAddressFontSize));
  if (webView_) webView_->addSubview(noAddressLabel_);
}
