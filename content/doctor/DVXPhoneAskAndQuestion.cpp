/*
 * The doctor's question page. viewDidLoad sets the title with a back action, then configures the
 * web view, which is held only through a weak outlet. It builds the address with
 * doctorQuestionsAddress from the signed-in user's NuvexaCloud value, or from "" when there is
 * none. If there is no network it shows an alert but carries on. It then adjusts the web view's
 * frame, and finally either loads the address or places a "no conversation" label. A memory
 * warning releases the web view, and nothing here restores it.
 */
#include "content/doctor/DVXPhoneAskAndQuestion.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "common/shell/PushedPage.h"
#include "content/doctor/DoctorPages.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/web/URLRequest.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

constexpr char kInterfaceName[] = "DVXPhoneAskAndQuestion";

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<DVXPhoneAskAndQuestion>(); });

constexpr char kTitle[] = "常见问题";
constexpr char kNoNetwork[] = "当前无网络连接. 请连接网络后重试";
constexpr char kConfirm[] = "确定";
constexpr char kNoConversation[] = "无历史会话记录...";
// Subtracted from the web view's height on short-screen phones only.
constexpr double kShortPhoneShortening = 88;
constexpr double kOldSystemTop = 42;
// Below system version 7.0, the web view's top is moved to y = 42; from 7.0 up the frame origin is
// kept.
constexpr double kTopBarSystemVersion = 7.0;

}  // namespace

DVXPhoneAskAndQuestion::DVXPhoneAskAndQuestion() : ViewController(kInterfaceName) {
  outlet("myWebView", myWebView_);
}

void DVXPhoneAskAndQuestion::viewDidLoad() {
  // A weak capture, so the title bar's back action does not keep the page alive.
  std::weak_ptr<DVXPhoneAskAndQuestion> weak = weakAs<DVXPhoneAskAndQuestion>();
  showPageTitle(*this, platform::localized(kTitle), [weak] {
    if (auto page = weak.lock()) page->back();
  });
  std::shared_ptr<ui::WebView> web = myWebView();
  // Without a web view nothing below runs: no network alert, no frame change and no load.
  if (!web) return;
  web->setScalesPageToFit(true);
  web->setDelegate(weakAs<ui::WebViewDelegate>());

  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  const std::string address = doctorQuestionsAddress(user ? user->NuvexaCloud().value_or("") : "");
  // The alert only informs the user; the request is still made below.
  if (!Cloud4CommonToolClass::getNetWorkIsExistence()) {
    std::make_shared<ui::AlertView>("", platform::localized(kNoNetwork),
                                    std::weak_ptr<ui::AlertViewDelegate>(), platform::localized(kConfirm))
        ->show();
  }

  ui::Rect frame = web->frame();
  // The two adjustments are independent, so a short phone on an older system gets both.
  if (ui::Screen::isShortPhone()) frame.size.height -= kShortPhoneShortening;
  if (platform::DeviceFacts::current().systemVersionNumber() < kTopBarSystemVersion)
    frame.origin.y = kOldSystemTop;
  web->setFrame(frame);

  // An empty address falls through to the placeholder label instead of a request.
  if (!address.empty()) {
    web->loadRequest(ui::URLRequest::requestWithURL(address));
    return;
  }
  // The frame is in the web view's own coordinates, so the label moves with it.
  auto label = std::make_shared<ui::Label>(ui::Rect{80, 100, 160, 40});
  label->setText(kNoConversation);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(ui::Color::grayColor());
  label->setFont(ui::Font::named("HelveticaNeue-Light", 14));
  web->addSubview(label);
}

void DVXPhoneAskAndQuestion::didReceiveMemoryWarning() {
  // The base class is called first, then the web view is detached.
  ViewController::didReceiveMemoryWarning();
  if (auto web = myWebView()) {
    // The web view is removed from its view and its delegate is cleared, so it stops calling back
    // into this page.
    web->removeFromSuperview();
    web->setDelegate({});
  }
  // From now on myWebView() returns null. viewDidLoad is not run again here to rebuild the view.
  myWebView_.reset();
}

void DVXPhoneAskAndQuestion::back() {
  popPage(*this);
}
