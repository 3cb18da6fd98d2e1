/*
 * Holds the core of the share service: the per-process instance, registration of the client
 * libraries, the network gate, and dispatch of a request to its target's operation. A request goes
 * from bpShareTo to shareTo. shareTo checks the network, stores the presenting screen and calls
 * the target's operation. Ends of shares are announced through post; in this file, only an alert's
 * answer passes the service as the notification's object.
 */
#include "BPHistory/share/NXSharing.h"

#include <array>

#include "BPHistory/share/ShareNotifications.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/social/TencentWeiboEngine.h"
#include "platform/ui/controllers/ViewController.h"
#include "store/NXCommDataController.h"

namespace {

constexpr char kWeChatDescription[] = "Nuvexa Domivara";
constexpr char kNoNetworkMessage[] =
    "Sharing requires an active 3G/4G or Wi-Fi connection. Please connect and try again";

// Announced, in this order, when a share finds no network.
constexpr std::array<const char*, 8> kEveryShareEnd{kShareEmailOver, kShareEvernoteOver, kShareFacebookOver,
                                                    kShareQQOver,    kShareSinaOver,     kShareTwitterOver,
                                                    kShareTXWBOver,  kShareWXOver};

// Any tag outside the four alert tags gives null, so dismissing that alert posts nothing.
const char* endOfAlertTag(int tag) {
  switch (tag) {
    case kMailAlertTag:
      return kShareEmailOver;
    case kFacebookAlertTag:
      return kShareFacebookOver;
    case kTwitterAlertTag:
      return kShareTwitterOver;
    case kSinaAlertTag:
      return kShareSinaOver;
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<std::string> shareReadingTexts(const ShareContent& content) {
  // Other data types and an empty reading list give no texts, and the data controller is not
  // asked.
  if (content.dataType != NXShareDataTypeBloodPressure || content.readings.empty()) return {};
  return NXCommDataController::obtainBPShareInformation(content.readings);
}

std::shared_ptr<NXSharing> NXSharing::getInstance() {
  static platform::ProcessValue<std::shared_ptr<NXSharing>> instance;
  std::shared_ptr<NXSharing>& held = instance.get();
  if (!held) held = std::make_shared<NXSharing>();
  return held;
}

NXSharing::NXSharing() {
  const platform::Configuration& configuration = platform::Configuration::shared();
  // WeChat is registered with the fixed description. The Tencent Weibo engine and the QQ
  // authorization are made from the configured keys and kept for the service's lifetime.
  social::WeChatApi::shared().registerApp(configuration.string("wechat.appId"), kWeChatDescription);
  WBEngine_ = std::make_shared<social::TencentWeiboEngine>(configuration.string("tencentWeibo.appKey"),
                                                           configuration.string("tencentWeibo.appSecret"),
                                                           configuration.string("tencentWeibo.redirectUrl"));
  authen_ = std::make_shared<social::QQAuthorization>(configuration.string("qq.appId"));
}

NXSharing::~NXSharing() = default;

bool NXSharing::getNetWorkIsExistence() {
  return Cloud4CommonToolClass::getNetWorkIsExistence();
}

bool NXSharing::networkIsExistWithShareTo(NXShareTarget target) {
  // Without a network, every target except mail shows the alert and posts all eight end
  // notifications in kEveryShareEnd order, whatever the target was.
  if (target == NXShareTargetEmail || getNetWorkIsExistence()) return true;
  showWebErrorAlert();
  for (const char* end : kEveryShareEnd) post(end, false);
  return false;
}

void NXSharing::showWebErrorAlert() {
  auto alert =
      std::make_shared<ui::AlertView>("", platform::localized(kNoNetworkMessage),
                                      std::weak_ptr<ui::AlertViewDelegate>{}, platform::localized("OK"));
  alert->show();
}

void NXSharing::bpShareTo(NXShareTarget target, const Readings& arrayData, ui::ImagePtr image,
                          const std::shared_ptr<ui::ViewController>& viewController,
                          const std::optional<std::string>& forUser, std::uint64_t attachDataType) {
  // The record count is taken from the readings themselves, and an absent user name becomes an
  // empty string.
  ShareContent content{NXShareDataTypeBloodPressure, arrayData, arrayData.size(), std::move(image),
                       forUser.value_or("")};
  shareTo(target, content, viewController, attachDataType, NXShareTargetMessage);
}

void NXSharing::shareTo(NXShareTarget target, const ShareContent& content,
                        const std::shared_ptr<ui::ViewController>& viewController,
                        std::uint64_t attachDataType, NXShareTarget lastTarget) {
  if (!networkIsExistWithShareTo(target)) return;
  // The screen is stored before the range check, so a target above lastTarget still replaces it
  // but shares nothing.
  displayViewController_ = viewController;
  if (target > lastTarget) return;
  switch (target) {
    case NXShareTargetEmail:
      shareToEmailWithData(content, attachDataType);
      break;
    case NXShareTargetWXPengYouQuan:
    case NXShareTargetWX:
      // Paired targets share one operation and differ only by a flag; e.g. 5 passes true and 6
      // passes false.
      shareToWXWithData(content, target == NXShareTargetWXPengYouQuan);
      break;
    case NXShareTargetSina:
      shareToSinaWithData(content);
      break;
    case NXShareTargetQQ:
    case NXShareTargetQZone:
      shareToQQWithData(content, target == NXShareTargetQZone);
      break;
    case NXShareTargetMessage:
      shareToMessageWithData(content);
      break;
    default:
      // Facebook, Twitter and Tencent Weibo share nothing, and no Evernote share exists.
      break;
  }
}

void NXSharing::alertWithTitle(const std::string& title, const std::string& msg) {
  auto alert = std::make_shared<ui::AlertView>(title, msg, weak_from_this(), std::nullopt,
                                               std::vector<std::string>{"确定"});
  alert->show();
}

void NXSharing::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int) {
  if (const char* end = endOfAlertTag(alertView.tag())) post(end, true);
}

void NXSharing::createSuccess() {
  // Success and failure post the same Tencent Weibo end, with no object.
  post(kShareTXWBOver, false);
}

void NXSharing::createFail() {
  post(kShareTXWBOver, false);
}

void NXSharing::post(const char* notification, bool fromService) {
  platform::NotificationCenter::defaultCenter().post(notification, fromService ? this : nullptr);
}

void NXSharing::presentFromDisplay(const std::shared_ptr<ui::ViewController>& controller) {
  // If the stored screen is gone or was never set, the controller is not presented.
  if (auto display = displayViewController()) display->presentViewController(controller, true);
}
