// The share requests of the maker's other product lines (their records make no texts, so each target shares
// the picture alone or nothing), and the answers of the WeChat and QQ client libraries.

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"

void NXSharing::shareOtherProductLine(NXShareDataType dataType, NXShareTarget target,
                                      const platform::Array& records, ui::ImagePtr image,
                                      const std::shared_ptr<ui::ViewController>& viewController,
                                      const std::optional<std::string>& forUser,
                                      std::uint64_t attachDataType) {
  // The content carries no readings, only the record count, picture and user name (empty when none
  // is given), so targets get no reading texts.
  ShareContent content{dataType, {}, records.size(), std::move(image), forUser.value_or("")};
  shareTo(target, content, viewController, attachDataType, NXShareTargetEvernote);
}

void NXSharing::scaleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                             const std::shared_ptr<ui::ViewController>& viewController,
                             const std::optional<std::string>& forUser, std::uint64_t attachDataType) {
  // Each product-line entry only fixes the data type and forwards the rest unchanged.
  shareOtherProductLine(NXShareDataTypeScale, target, arrayData, std::move(image), viewController, forUser,
                        attachDataType);
}

void NXSharing::caloriesShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                                const std::shared_ptr<ui::ViewController>& viewController,
                                const std::optional<std::string>& forUser) {
  // Calories, sleep, SG10 and SG30 take no attachment type and pass 0.
  shareOtherProductLine(NXShareDataTypeCalories, target, arrayData, std::move(image), viewController, forUser,
                        0);
}

void NXSharing::AMShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                          const std::shared_ptr<ui::ViewController>& viewController,
                          const std::optional<std::string>& forUser, std::uint64_t attachDataType) {
  shareOtherProductLine(NXShareDataTypeActivity, target, arrayData, std::move(image), viewController, forUser,
                        attachDataType);
}

void NXSharing::SleepShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                             const std::shared_ptr<ui::ViewController>& viewController,
                             const std::optional<std::string>& forUser) {
  shareOtherProductLine(NXShareDataTypeSleep, target, arrayData, std::move(image), viewController, forUser,
                        0);
}

void NXSharing::sg10BubbleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                                  const std::shared_ptr<ui::ViewController>& viewController,
                                  const std::optional<std::string>& forUser) {
  shareOtherProductLine(NXShareDataTypeSG10, target, arrayData, std::move(image), viewController, forUser, 0);
}

void NXSharing::sg30BubbleShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                                  const std::shared_ptr<ui::ViewController>& viewController,
                                  const std::optional<std::string>& forUser) {
  shareOtherProductLine(NXShareDataTypeSG30, target, arrayData, std::move(image), viewController, forUser, 0);
}

void NXSharing::boShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                          const std::shared_ptr<ui::ViewController>& viewController,
                          const std::optional<std::string>& forUser, std::uint64_t attachDataType) {
  shareOtherProductLine(NXShareDataTypeBo, target, arrayData, std::move(image), viewController, forUser,
                        attachDataType);
}

void NXSharing::lw10sShareTo(NXShareTarget target, const platform::Array& arrayData, ui::ImagePtr image,
                             const std::shared_ptr<ui::ViewController>& viewController,
                             const std::optional<std::string>& forUser, std::uint64_t attachDataType) {
  shareOtherProductLine(NXShareDataTypeLW10S, target, arrayData, std::move(image), viewController, forUser,
                        attachDataType);
}

void NXSharing::onResp(const social::WeChatResponse& response) {
  // A share response ends the WeChat share whatever its error code; any other response is taken as
  // a sign-in answer.
  if (response.kind == social::WeChatResponse::Kind::Share) {
    post(kShareWXOver, true);
    return;
  }
  // A failed sign-in is announced at once with no account id, skipping the code exchange.
  if (response.errCode != 0) {
    postWeChatIdentity(std::nullopt);
    return;
  }
  exchangeWeChatCode(response.code);
}

void NXSharing::onResp(const social::QQResponse&) {
  // Every QQ response ends the QQ share; its contents are not read.
  post(kShareQQOver, true);
}
