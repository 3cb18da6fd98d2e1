/*
 * callOrExplain checks the device model first. On an iPhone it loads the number's tel: address in
 * a new web view, which stays alive as a subview of the page. On any other device, showAlert
 * chooses the kind of alert by system version. The delegate reaches only the alert view used
 * before 8.0; the alert controller's single Cancel action has no handler.
 */
#include "common/telephone/PhoneCall.h"

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/alerts/AlertController.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/web/URLRequest.h"
#include "platform/ui/web/WebView.h"

namespace phone_call {

namespace {

constexpr char kNoTelephone[] = "您的设备不支持拨打电话。";
constexpr char kClose[] = "关闭";
constexpr double kAlertControllerFromSystemVersion = 8.0;

void showAlert(ui::ViewController& page, const std::string& text,
               std::weak_ptr<ui::AlertViewDelegate> delegate) {
  if (platform::DeviceFacts::current().systemVersionNumber() >= kAlertControllerFromSystemVersion) {
    auto alert = std::make_shared<ui::AlertController>("", text, ui::AlertControllerStyle::Alert);
    alert->addAction({platform::localized(kClose), ui::AlertActionStyle::Cancel, {}});
    page.presentViewController(alert, true);
    return;
  }
  auto alert = std::make_shared<ui::AlertView>("", text, std::move(delegate), platform::localized(kClose));
  alert->show();
}

}  // namespace

bool canMakePhoneCall() {
  // An identifier such as "iPhone9,1" passes this test; "iPad6,3" does not.
  return platform::DeviceFacts::current().machine.starts_with("iPhone");
}

void callOrExplain(ui::ViewController& page, const std::string& number,
                   std::weak_ptr<ui::AlertViewDelegate> delegate) {
  if (!canMakePhoneCall()) {
    showAlert(page, platform::localized(kNoTelephone), std::move(delegate));
    return;
  }
  auto web = std::make_shared<ui::WebView>();
  web->loadRequest(ui::URLRequest::requestWithURL("tel:" + number));
  // Adding the web view to the page keeps it alive. Every call adds another web view, and none is
  // removed here.
  page.view()->addSubview(web);
}

}  // namespace phone_call
