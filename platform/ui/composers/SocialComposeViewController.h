#pragma once
// The stand-in for the social posting sheet: a screen asks for a sheet of one service (Sina Weibo, Twitter,
// Facebook), which exists only while an account of that service is set up on the phone (a setting of the
// stand-in: none unless a test or the demo says so). The sheet keeps the text and the pictures it is given,
// shows them (the person may change the text), and ends with the outcome the user in the window or a test
// chooses (cancelled or posted), which its completion handler hears. A posted sheet is recorded and said on
// standard output (platform/foundation/Outbox.h), never sent anywhere.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

enum class SocialService { SinaWeibo, Twitter, Facebook };
enum class SocialComposeResult { Cancelled, Done };

struct SocialPost {
  SocialService service;
  std::string text;
  std::vector<ImagePtr> images;
};

class SocialComposeViewController : public ViewController {
 public:
  using CompletionHandler = std::function<void(SocialComposeResult result)>;

  // Null while no account of the service is set up.
  static std::shared_ptr<SocialComposeViewController> composeViewControllerForServiceType(
      SocialService service);
  static bool isAvailableForServiceType(SocialService service);
  static void setAccountConfigured(SocialService service, bool configured);
  // Every post made so far, oldest first.
  static const std::vector<SocialPost>& posts();

  explicit SocialComposeViewController(SocialService service);

  SocialService serviceType() const { return service_; }
  bool setInitialText(std::string text);
  // The text given, as the person changed it since.
  const std::string& initialText() const { return text_; }
  bool addImage(ImagePtr image);
  const std::vector<ImagePtr>& images() const { return images_; }
  void setCompletionHandler(CompletionHandler handler) { completion_ = std::move(handler); }

  // The outcome; the completion handler hears it once (later calls do nothing).
  void finishWithResult(SocialComposeResult result);
  const std::optional<SocialComposeResult>& result() const { return result_; }

  void loadView() override;

 private:
  SocialService service_;
  std::string text_;
  std::vector<ImagePtr> images_;
  CompletionHandler completion_;
  std::optional<SocialComposeResult> result_;
};

}  // namespace ui
