// The chat targets: WeChat friends and Moments, QQ friends, and QZone, whose text and picture go to the
// cloud first so that QZone gets a news item with the returned link.

#include <map>
#include <string_view>

#include "BPHistory/share/NXSharing.h"
#include "BPHistory/share/ShareNotifications.h"
#include "BPHistory/share/ShareTexts.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

namespace {

// WeChat scene sent with each request, chosen by isPengYouQuan: the chat scene for a friend, the
// timeline scene for Moments.
constexpr int kWeChatChatScene = 0;
constexpr int kWeChatTimelineScene = 1;
// Each thumbnail side is this fraction of the picture's side; a 1000×800 picture, for example,
// gives a 200×160 thumbnail.
constexpr double kThumbnailFraction = 0.2;
constexpr double kThumbnailQuality = 0.0;
// A title of one blank: QQ takes no empty title.
constexpr std::string_view kBlankTitle = " ";

// The alert of each QQ send result that has one.
const std::map<int, const char*> kQQResultMessages{
    {social::kQQSendFailed, "发送失败"},
    {social::kQQNotInstalled, "未安装手Q"},
    {social::kQQApiNotSupported, "API接口不支持"},
    {social::kQQMessageTypeInvalid, "发送参数错误"},
    {social::kQQMessageContentNull, "发送参数错误"},
    {social::kQQMessageContentInvalid, "发送参数错误"},
    {social::kQQAppNotRegistered, "App未注册"},
    {social::kQZoneRefusesTextAlone, "空间分享不支持纯文本分享，请使用图文分享"},
    {social::kQZoneRefusesPictureAlone, "空间分享不支持纯图片分享，请使用图文分享"},
};

// Gives empty data for a null image or when PNG encoding yields nothing, so callers may pass a
// null photo.
platform::Data pngOf(const ui::ImagePtr& image) {
  if (!image) return {};
  return image->pngData().value_or(platform::Data{});
}

// A fifth of each side, squeezed through JPEG at the lowest quality, as WeChat takes a thumbnail.
platform::Data weChatThumbnail(const ui::Image& picture) {
  ui::Size size = picture.size();
  ui::ImagePtr small =
      picture.resized({size.width * kThumbnailFraction, size.height * kThumbnailFraction}, 1);
  // A failed resize leaves the request with empty thumbnail data rather than stopping the send.
  if (!small) return {};
  return small->jpegData(kThumbnailQuality).value_or(platform::Data{});
}

// Opens a client application's install page when the system can; false when it cannot.
bool openInstallPage(const std::string& address) {
  ui::Application& application = ui::Application::shared();
  // openURL is tried only after canOpenURL agrees, so either failure gives false.
  return application.canOpenURL(address) && application.openURL(address);
}

std::shared_ptr<ui::View> keyWindow() {
  return ui::Application::shared().keyWindow();
}

// The chat text of a request: the heading, the name line and the first reading's text.
std::string chatTextOf(const ShareContent& content) {
  // The name line is added only when the request has records; otherwise chatText puts the reading
  // text straight after the heading.
  std::string nameLine = content.hasRecords() ? share_texts::nameLine(content.userName) : "";
  return share_texts::chatText(shareReadingTexts(content), nameLine);
}

}  // namespace

void NXSharing::shareToWXWithData(const ShareContent& content, bool isPengYouQuan) {
  if (!content.hasRecords() && !content.image) return;
  std::string text = chatTextOf(content);
  // A picture wins over text: with an image the chat text is dropped and WeChat gets the picture
  // alone.
  if (content.image)
    sendWX("", content.image, isPengYouQuan);
  else if (!text.empty())
    sendWX(text, nullptr, isPengYouQuan);
}

void NXSharing::sendWX(const std::string& text, const ui::ImagePtr& photo, bool isPengYouQuan) {
  social::WeChatApi& wechat = social::WeChatApi::shared();
  if (!wechat.isWXAppInstalled()) {
    // The share is ended here only when the install page cannot be opened; when it opens, this
    // path posts no kShareWXOver.
    if (!openInstallPage(social::WeChatApi::getWXAppInstallUrl())) post(kShareWXOver, true);
    return;
  }
  social::WeChatRequest request;
  request.kind = social::WeChatRequest::Kind::Share;
  // Empty text marks a picture message (full PNG, thumbnail and an empty title); any other text
  // goes as a text-only request with bText set.
  if (text.empty()) {
    request.message.imageData = pngOf(photo);
    if (photo) request.message.thumbData = weChatThumbnail(*photo);
    request.message.title = text;
  } else {
    request.bText = true;
    request.text = text;
  }
  request.scene = isPengYouQuan ? kWeChatTimelineScene : kWeChatChatScene;
  wechat.sendReq(request);
}

void NXSharing::shareToQQWithData(const ShareContent& content, bool isTimeZone) {
  if (!content.hasRecords() && !content.image) return;
  std::string text = chatTextOf(content);
  // QZone gets the chat text with the picture, since it refuses a picture alone; QQ friends get
  // the picture alone.
  if (content.image)
    sendQQ(isTimeZone ? text : "", content.image, isTimeZone);
  else if (!text.empty())
    sendQQ(text, nullptr, isTimeZone);
}

void NXSharing::sendQQ(const std::string& text, const ui::ImagePtr& photo, bool isTimeZone) {
  social::QQApi& qq = social::QQApi::shared();
  // Unlike WeChat, QQ's share is ended whether or not the install page opens.
  if (!qq.isQQInstalled() || !qq.isQQSupportApi()) {
    openInstallPage(social::QQApi::getQQInstallUrl());
    post(kShareQQOver, true);
    return;
  }
  // QZone is never sent to directly: its text and picture are uploaded first and shareNewsToQZone
  // sends the news item.
  if (isTimeZone) {
    uploadToQZone(text, photo);
    return;
  }
  social::QQMessage message;
  if (text.empty()) {
    message.kind = social::QQMessage::Kind::Image;
    message.data = pngOf(photo);
    // The same PNG serves as the preview, and the one-blank title stands in for the empty text.
    message.previewData = message.data;
    message.title = std::string(kBlankTitle);
  } else {
    message.kind = social::QQMessage::Kind::Text;
    message.text = text;
  }
  handleSendResult(qq.sendReq(message));
}

void NXSharing::uploadToQZone(const std::string& text, const ui::ImagePtr& photo) {
  std::shared_ptr<ui::View> window = keyWindow();
  if (window) {
    // Any overlay already on the window is hidden before a new one is shown.
    ui::ProgressOverlay::hideFrom(window, true);
    ui::ProgressOverlay::showOn(window, true);
  }
  // The blocks hold the service until one of them has run.
  std::shared_ptr<NXSharing> self = shared_from_this();
  auto uploadFailed = [self] {
    if (auto window = keyWindow()) ui::ProgressOverlay::hideFrom(window, true);
    self->post(kShareQQOver, true);
  };
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandShareText(
      text, photo,
      [uploadFailed](bool sent) {
        // A false from this callback is treated like the error callback: the overlay is hidden and
        // kShareQQOver is posted.
        if (!sent) uploadFailed();
      },
      [self, text, photo](const platform::Value& uploadResult) {
        // On success the upload result's "Url" entry becomes the news item's link.
        self->shareNewsToQZone(uploadResult, text, photo);
      },
      [uploadFailed](const std::string&) { uploadFailed(); });
}

void NXSharing::shareNewsToQZone(const platform::Value& uploadResult, const std::string& text,
                                 const ui::ImagePtr& photo) {
  social::QQMessage news;
  news.kind = social::QQMessage::Kind::News;
  news.url = uploadResult["Url"].stringValue();
  news.title = text.empty() ? std::string(kBlankTitle) : text;
  news.previewData = pngOf(photo);
  handleSendResult(social::QQApi::shared().SendReqToQZone(news));
}

void NXSharing::handleSendResult(int sendResult) {
  // Every send result, success included, hides the overlay and ends the QQ share; an alert follows
  // only for codes in kQQResultMessages, so kQQNotInstalled shows "未安装手Q" while an unlisted code
  // shows nothing.
  if (auto window = keyWindow()) ui::ProgressOverlay::hideFrom(window, true);
  post(kShareQQOver, true);
  auto message = kQQResultMessages.find(sendResult);
  if (message == kQQResultMessages.end()) return;
  // The alert has no delegate, so its dismissal reaches no object.
  auto alert = std::make_shared<ui::AlertView>("Error", message->second,
                                               std::weak_ptr<ui::AlertViewDelegate>{}, "取消");
  alert->show();
}
