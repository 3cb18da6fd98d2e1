#pragma once
// The share service: one per process, made on first use. A share request carries a list of records (the
// blood-pressure readings of the result screen), one picture and the user's name to one target: mail, SMS,
// WeChat chat or Moments, QQ chat or QZone, or Sina Weibo. Every target but mail needs a network; without one
// the service shows its alert and announces the end of every target. Composers and posting sheets are
// presented from the request's screen; the service is their delegate. Texts are built in ShareTexts.h.
// Split by concern: NXSharingChat.cpp (WeChat, QQ, QZone), NXSharingComposers.cpp (mail, SMS, posting
// sheets), NXSharingOther.cpp (the other product lines' requests and the client libraries' answers).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/social/QQApi.h"
#include "platform/social/QQAuthorization.h"
#include "platform/social/WeChatApi.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/composers/MailComposeViewController.h"
#include "platform/ui/composers/MessageComposeViewController.h"
#include "platform/ui/composers/SocialComposeViewController.h"
#include "platform/ui/graphics/Image.h"

class BPMeasureResult;

namespace social {
class TencentWeiboEngine;
}
namespace ui {
class ViewController;
}

// Share targets.
using NXShareTarget = std::int32_t;
inline constexpr NXShareTarget NXShareTargetEmail = 1;
inline constexpr NXShareTarget NXShareTargetFacebook = 2;
inline constexpr NXShareTarget NXShareTargetTwitter = 3;
inline constexpr NXShareTarget NXShareTargetTXWB = 4;
inline constexpr NXShareTarget NXShareTargetWXPengYouQuan = 5;
inline constexpr NXShareTarget NXShareTargetWX = 6;
inline constexpr NXShareTarget NXShareTargetSina = 7;
inline constexpr NXShareTarget NXShareTargetQQ = 8;
inline constexpr NXShareTarget NXShareTargetQZone = 9;
inline constexpr NXShareTarget NXShareTargetEvernote = 10;
inline constexpr NXShareTarget NXShareTargetMessage = 11;

// What a request's records are; only blood-pressure readings (1) make texts.
using NXShareDataType = std::int32_t;
inline constexpr NXShareDataType NXShareDataTypeBloodPressure = 1;
inline constexpr NXShareDataType NXShareDataTypeScale = 2;
inline constexpr NXShareDataType NXShareDataTypeCalories = 3;
inline constexpr NXShareDataType NXShareDataTypeActivity = 4;
inline constexpr NXShareDataType NXShareDataTypeSleep = 5;
inline constexpr NXShareDataType NXShareDataTypeSG10 = 6;
inline constexpr NXShareDataType NXShareDataTypeSG30 = 7;
inline constexpr NXShareDataType NXShareDataTypeBo = 10;
inline constexpr NXShareDataType NXShareDataTypeLW10S = 11;

// Tags of the service's alerts: their dismissal announces the end of that target.
inline constexpr int kMailAlertTag = 1024;
inline constexpr int kFacebookAlertTag = 1025;
inline constexpr int kTwitterAlertTag = 1026;
inline constexpr int kSinaAlertTag = 1027;

// One request as the targets take it: the records (readings for blood pressure; the other product lines'
// records count only by their number), their data type, the picture and the user's name.
struct ShareContent {
  NXShareDataType dataType = NXShareDataTypeBloodPressure;
  std::vector<std::shared_ptr<BPMeasureResult>> readings;
  std::size_t recordCount = 0;
  ui::ImagePtr image;
  std::string userName;

  bool hasRecords() const { return recordCount > 0; }
};

class NXSharing : public ui::MailComposeViewControllerDelegate,
                  public ui::AlertViewDelegate,
                  public social::WeChatResponder,
                  public social::QQResponder,
                  public ui::MessageComposeViewControllerDelegate,
                  public std::enable_shared_from_this<NXSharing> {
 public:
  using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

  static std::shared_ptr<NXSharing> getInstance();
  // Registers the client libraries; getInstance makes the one service.
  NXSharing();
  ~NXSharing() override;

  // Whether the phone has a usable route (the cloud client's own check).
  static bool getNetWorkIsExistence();
  // Mail always passes; any other target needs a network, else the alert and every end notification.
  bool networkIsExistWithShareTo(NXShareTarget target);
  void showWebErrorAlert();

  void bpShareTo(NXShareTarget target, const Readings& arrayData, ui::ImagePtr image,
                 const std::shared_ptr<ui::ViewController>& viewController,
                 const std::optional<std::string>& forUser, std::uint64_t attachDataType);

  // The other product lines' requests (NXSharingOther.cpp): the same gate and dispatch with their data type,
  // up to target 10; their records make no texts.
  void scaleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                    const std::shared_ptr<ui::ViewController>& viewController,
                    const std::optional<std::string>& forUser, std::uint64_t attachDataType);
  void caloriesShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                       const std::shared_ptr<ui::ViewController>& viewController,
                       const std::optional<std::string>& forUser);
  void AMShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                 const std::shared_ptr<ui::ViewController>& viewController,
                 const std::optional<std::string>& forUser, std::uint64_t attachDataType);
  void SleepShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                    const std::shared_ptr<ui::ViewController>& viewController,
                    const std::optional<std::string>& forUser);
  void sg10BubbleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                         const std::shared_ptr<ui::ViewController>& viewController,
                         const std::optional<std::string>& forUser);
  void sg30BubbleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                         const std::shared_ptr<ui::ViewController>& viewController,
                         const std::optional<std::string>& forUser);
  void boShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                 const std::shared_ptr<ui::ViewController>& viewController,
                 const std::optional<std::string>& forUser, std::uint64_t attachDataType);
  void lw10sShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                    const std::shared_ptr<ui::ViewController>& viewController,
                    const std::optional<std::string>& forUser, std::uint64_t attachDataType);

  std::shared_ptr<ui::ViewController> displayViewController() const { return displayViewController_.lock(); }
  void setDisplayViewController(const std::shared_ptr<ui::ViewController>& controller) {
    displayViewController_ = controller;
  }
  const std::shared_ptr<ui::SocialComposeViewController>& slComposerSheet() const { return slComposerSheet_; }
  const std::shared_ptr<social::TencentWeiboEngine>& WBEngine() const { return WBEngine_; }
  const std::shared_ptr<social::QQAuthorization>& authen() const { return authen_; }
  const std::string& shareContentUrl() const { return shareContentUrl_; }
  void setLinkWebSite(const std::string& address) { shareContentUrl_ = address; }

  // An alert of the service's own with one "确定" button and tag 0: its dismissal announces nothing.
  void alertWithTitle(const std::string& title, const std::string& msg);
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // The targets (NXSharingChat.cpp, NXSharingComposers.cpp).
  void shareToWXWithData(const ShareContent& content, bool isPengYouQuan);
  void sendWX(const std::string& text, const ui::ImagePtr& photo, bool isPengYouQuan);
  void shareToQQWithData(const ShareContent& content, bool isTimeZone);
  void sendQQ(const std::string& text, const ui::ImagePtr& photo, bool isTimeZone);
  void handleSendResult(int sendResult);
  void shareToEmailWithData(const ShareContent& content, std::uint64_t attachDataType);
  void displayMailController(const ShareContent& content, std::uint64_t attachDataType);
  void shareToMessageWithData(const ShareContent& content);
  void shareToSinaWithData(const ShareContent& content);
  void sendSina(const std::string& text, const ui::ImagePtr& photo);
  void sendTwitter(const std::string& text, const ui::ImagePtr& photo);
  void sendFacebook(const std::string& text, const ui::ImagePtr& photo);
  // The Sina Weibo text of each reading, in order.
  static std::vector<std::string> getBPShareInformation(const Readings& readings);

  void mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                     ui::MailComposeResult result,
                                                     const std::optional<std::string>& error) override;
  void messageComposeViewControllerDidFinishWithResult(ui::MessageComposeViewController& controller,
                                                       ui::MessageComposeResult result) override;

  // The Tencent Weibo engine's answers: each announces the end of that target.
  void createSuccess();
  void createFail();
  // Answers of the WeChat and QQ client libraries (NXSharingOther.cpp).
  void onResp(const social::WeChatResponse& response) override;
  void onResp(const social::QQResponse& response) override;

 private:
  // The gate, the presenting screen kept, and the target's operation; `lastTarget` is the highest code the
  // request's kind dispatches.
  void shareTo(NXShareTarget target, const ShareContent& content,
               const std::shared_ptr<ui::ViewController>& viewController, std::uint64_t attachDataType,
               NXShareTarget lastTarget);
  void shareOtherProductLine(NXShareDataType dataType, NXShareTarget target, const platform::Array& records,
                             ui::ImagePtr image, const std::shared_ptr<ui::ViewController>& viewController,
                             const std::optional<std::string>& forUser, std::uint64_t attachDataType);
  void post(const char* notification, bool fromService);
  void presentFromDisplay(const std::shared_ptr<ui::ViewController>& controller);
  void sendSocialSheet(ui::SocialService service, const std::string& text, const ui::ImagePtr& photo);
  void uploadToQZone(const std::string& text, const ui::ImagePtr& photo);
  void shareNewsToQZone(const platform::Value& uploadResult, const std::string& text,
                        const ui::ImagePtr& photo);
  // WeChat's sign-in code to the user's account id, off the main queue (NXSharingWeChatSignIn.cpp).
  void exchangeWeChatCode(const std::string& code);
  // "ThirdAuthen" with the account id, or with the service's name alone when there is none.
  void postWeChatIdentity(const std::optional<std::string>& thirdID);

  std::shared_ptr<social::TencentWeiboEngine> WBEngine_;
  std::shared_ptr<social::QQAuthorization> authen_;
  std::string shareContentUrl_;
  std::shared_ptr<ui::SocialComposeViewController> slComposerSheet_;
  std::weak_ptr<ui::ViewController> displayViewController_;
};

// The reading texts of a request: one per reading for blood pressure, none for any other data type.
std::vector<std::string> shareReadingTexts(const ShareContent& content);
