#include "platform/ui/composers/SocialComposeViewController.h"

#include <set>

#include "platform/foundation/Outbox.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/composers/ComposerForm.h"

namespace ui {
namespace {

struct SocialAccounts {
  std::set<SocialService> configured;
  std::vector<SocialPost> posts;
};

SocialAccounts& accounts() {
  static platform::ProcessValue<SocialAccounts> shared;
  return shared.get();
}

const char* serviceName(SocialService service) {
  switch (service) {
    case SocialService::SinaWeibo:
      return "新浪微博";
    case SocialService::Twitter:
      return "Twitter";
    case SocialService::Facebook:
      return "Facebook";
  }
  return "";
}

// The service as the terminal names it.
const char* outboxName(SocialService service) {
  switch (service) {
    case SocialService::SinaWeibo:
      return "Sina Weibo";
    case SocialService::Twitter:
      return "Twitter";
    case SocialService::Facebook:
      return "Facebook";
  }
  return "";
}

// What a posted sheet carries: its text and its pictures by their size.
std::string contentsOf(const SocialPost& post) {
  std::string contents = "the post " + platform::Outbox::quoted(post.text);
  for (const auto& image : post.images)
    contents += " with a picture of " + std::to_string(image->pixelWidth()) + " x " +
                std::to_string(image->pixelHeight()) + " pixels";
  return contents;
}

}  // namespace

std::shared_ptr<SocialComposeViewController> SocialComposeViewController::composeViewControllerForServiceType(
    SocialService service) {
  if (!isAvailableForServiceType(service)) return nullptr;
  return std::make_shared<SocialComposeViewController>(service);
}

bool SocialComposeViewController::isAvailableForServiceType(SocialService service) {
  return accounts().configured.contains(service);
}

void SocialComposeViewController::setAccountConfigured(SocialService service, bool configured) {
  if (configured)
    accounts().configured.insert(service);
  else
    accounts().configured.erase(service);
}

const std::vector<SocialPost>& SocialComposeViewController::posts() {
  return accounts().posts;
}

SocialComposeViewController::SocialComposeViewController(SocialService service) : service_(service) {}

bool SocialComposeViewController::setInitialText(std::string text) {
  if (isViewLoaded()) return false;
  text_ = std::move(text);
  return true;
}

bool SocialComposeViewController::addImage(ImagePtr image) {
  if (!image || isViewLoaded()) return false;
  images_.push_back(std::move(image));
  return true;
}

void SocialComposeViewController::finishWithResult(SocialComposeResult result) {
  if (result_) return;
  result_ = result;
  if (result == SocialComposeResult::Done) {
    accounts().posts.push_back({service_, text_, images_});
    platform::Outbox::send({outboxName(service_), contentsOf(accounts().posts.back())});
  }
  auto keepAlive = strongAs<ViewController>();
  if (completion_) completion_(result);
}

void SocialComposeViewController::loadView() {
  ComposerFormContent content;
  content.title = serviceName(service_);
  if (!images_.empty()) content.fields.push_back({"图片:", std::to_string(images_.size()), {}});
  content.body = text_;
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // The person may change the text before posting it.
  content.bodyEdited = [this, weakSelf](const std::string& text) {
    if (!weakSelf.expired()) text_ = text;
  };
  auto finish = [this, weakSelf](SocialComposeResult result) {
    return [this, weakSelf, result] {
      if (!weakSelf.expired()) finishWithResult(result);
    };
  };
  content.cancel = finish(SocialComposeResult::Cancelled);
  content.send = finish(SocialComposeResult::Done);
  setView(makeComposerForm(content));
}

}  // namespace ui
