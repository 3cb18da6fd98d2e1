/*
 * Builds and runs the feedback page. The interface file supplies the outlets, and viewDidLoad adds
 * a tap that dismisses the keyboard, the photo button and the keyboard toolbar. The text delegate
 * keeps the text within FeedbackRecord's limits. feedbackButtonPressed checks the form, blocks the
 * page behind a progress overlay and sends one record to the cloud. Both outcomes of the send pass
 * through uploadEnded, and only the success alert carries kSentAlertTag, so dismissing that alert
 * is the only way the page leaves itself.
 */
#include "content/feedback/NXFeedbackViewController.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "content/feedback/FeedbackRecord.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

constexpr char kInterfaceName[] = "NXFeedbackViewController";

// Two factories are registered under one name during static initialisation: one lets the interface
// loader create the page, the other lets the screen registry open it, ignoring its arguments.
const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<NXFeedbackViewController>(); });
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<NXFeedbackViewController>();
});

constexpr char kTitle[] = "意见反馈";
constexpr char kAddPhotoImage[] = "图像-111.png";
constexpr char kUploading[] = "Uploading...";
constexpr char kOK[] = "OK";
constexpr char kDone[] = "Done";
constexpr char kNothingToSend[] = "请输入您的问题";
constexpr char kWarning[] = "Warning";
// Shown as it stands, without the string table.
constexpr char kNoNetwork[] = "请确认您的网络已连接";
constexpr char kSent[] = "反馈信息上传成功";
constexpr char kNotSent[] = "反馈信息上传失败";
constexpr ui::Rect kShortPhoneTextFrame{5, 64, 310, 120};
constexpr double kToolbarHeight = 38;

// The codes the operation reports for a request refused or not answered; any other is a reply the
// form does not know, which ends the wait with a message.
bool isKnownFailure(const std::string& code) {
  // Codes are compared as whole strings, so "101" matches but "0101" does not; a known code ends
  // the wait without any message.
  for (const char* known : {"101", "102", "103", "104", "105", "200"})
    if (code == known) return true;
  return false;
}

void showAlert(const std::string& title, const std::string& message,
               std::weak_ptr<ui::AlertViewDelegate> delegate = {}, int tag = 0) {
  // An alert without a delegate reports no button press; the tag lets
  // alertViewClickedButtonAtIndex tell the success alert from the rest.
  auto alert = std::make_shared<ui::AlertView>(title, message, std::move(delegate), platform::localized(kOK));
  alert->setTag(tag);
  alert->show();
}

}  // namespace

NXFeedbackViewController::NXFeedbackViewController() : ViewController(kInterfaceName) {
  // Each outlet name must match the interface file's connection name exactly, "feenbackLabel"
  // included; the action routes the interface's send button to feedbackButtonPressed.
  outlet("feedbackTextField", feedbackTextField_);
  outlet("feenbackLabel", feenbackLabel_);
  outlet("imageButton1", imageButton1_);
  outlet("feedbackButton", feedbackButton_);
  outlet("myView", myView_);
  action("feedbackButtonPressed:", [this](ui::Object&) { feedbackButtonPressed(); });
}

void NXFeedbackViewController::viewDidLoad() {
  dressPushedPage(*this, platform::localized(kTitle));
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // Short phones get a fixed 310×120 text frame at (5, 64) instead of the interface file's frame.
  if (ui::Screen::isShortPhone()) feedbackTextField_->setFrame(kShortPhoneTextFrame);
  feedbackTextField_->setDelegate(weakAs<ui::TextViewDelegate>());

  auto tapAnywhere = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto page = weak.lock()) page->resignKeyBoard();
  });
  // Taps still reach the buttons and the text view; on the way, this tap only dismisses the
  // keyboard.
  tapAnywhere->setCancelsTouchesInView(false);
  view()->addGestureRecognizer(tapAnywhere);

  imageButton1_->setBackgroundImage(ui::Image::named(kAddPhotoImage), ui::ControlState::Normal);
  imageButton1_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto page = weak.lock()) page->takePhoto();
  });
  // An empty, detached view, so that configPhotoView can always remove photoView_ before it
  // rebuilds the strip.
  photoView_ = std::make_shared<ui::View>();
  buildToolbar();
}

void NXFeedbackViewController::buildToolbar() {
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // Spans the page's width at 38 points high and rides above the keyboard as the text view's
  // accessory.
  toolbar_ = std::make_shared<ui::Toolbar>(ui::Rect{0, 0, view()->bounds().width(), kToolbarHeight});
  auto done = std::make_shared<ui::BarButtonItem>(platform::localized(kDone), ui::BarButtonItemStyle::Done,
                                                  [weak](ui::BarButtonItem&) {
                                                    if (auto page = weak.lock()) page->resignKeyBoard();
                                                  });
  done->setTintColor(ui::Color{1.0, 0.4, 0.2, 1});
  // The blank item and the flexible space push Done to the right edge.
  toolbar_->setItems({std::make_shared<ui::BarButtonItem>("", ui::BarButtonItemStyle::Plain, nullptr),
                      std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace, nullptr),
                      done});
  feedbackTextField_->setInputAccessoryView(toolbar_);
}

void NXFeedbackViewController::back() {
  leavePushedPage(*this);
}

void NXFeedbackViewController::resignKeyBoard() {
  feedbackTextField_->resignFirstResponder();
}

// ---- The text ----

bool NXFeedbackViewController::textViewShouldBeginEditing(ui::TextView&) {
  // The placeholder label hides while typing, and textViewShouldEndEditing shows it again only if
  // the text is still empty.
  feenbackLabel_->setHidden(true);
  return true;
}

bool NXFeedbackViewController::textViewShouldEndEditing(ui::TextView& textView) {
  if (textView.text().empty()) feenbackLabel_->setHidden(false);
  return true;
}

bool NXFeedbackViewController::textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView,
                                                                              platform::Utf16Range,
                                                                              const std::string&) {
  // The text is judged before the change, so an edit made at 500 trimmed units or fewer passes
  // even if it adds far more; textViewDidChange then cuts it back.
  return feedbackAcceptsChange(textView.text());
}

void NXFeedbackViewController::textViewDidChange(ui::TextView& textView) {
  // E.g. a paste that leaves 620 trimmed units is replaced by its first 500, with leading and
  // trailing spaces and tabs dropped; nullopt leaves the text untouched.
  if (std::optional<std::string> cut = feedbackTextCut(textView.text())) textView.setText(*cut);
}

// ---- Sending ----

void NXFeedbackViewController::feedbackButtonPressed() {
  std::shared_ptr<NXCloud4CoreClass> cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  // The network is read first, but an unsendable form is reported first, so an empty form while
  // offline shows the nothing-to-send message.
  const bool network = cloud->cloudCommandNetWorkIsExistence();
  const std::string text = feedbackTextField_->text();
  if (!feedbackIsSendable(text, photoArray_.size())) {
    showAlert("", platform::localized(kNothingToSend));
    return;
  }
  if (!network) {
    showAlert(platform::localized(kWarning), kNoNetwork);
    return;
  }
  // The overlay and the disabled myView_ block a second press until uploadEnded runs in one of the
  // callbacks.
  ui::ProgressOverlay::showOn(view(), true)->setLabelText(platform::localized(kUploading));
  myView_->setUserInteractionEnabled(false);

  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // With no signed-in user, or one without an account or serial number, the record goes out with
  // an empty account and user ID 0.
  const std::string account = user ? user->NuvexaCloud().value_or("") : "";
  const std::int64_t userID = user ? user->cloudSerialNumber().value_or(0) : 0;
  platform::Value record = feedbackRecord(
      {userID, account, platform::DeviceFacts::current().model, platform::Date::now()}, text, photoArray_);
  std::weak_ptr<NXFeedbackViewController> weak = weakAs<NXFeedbackViewController>();
  // The record travels as a one-element array; the account and ID go both inside it and as the
  // call's own arguments.
  cloud->cloudCommandUserNameUserIDFeedback(
      account, std::to_string(userID), platform::Value::makeArray({record}),
      [weak](const platform::Value&) {
        auto page = weak.lock();
        // If the page is gone when the reply arrives, the callback does nothing at all.
        if (!page) return;
        page->uploadEnded();
        // This is the only alert with the page as its delegate and kSentAlertTag, so dismissing it
        // calls back().
        showAlert("", platform::localized(kSent), page->weakAs<ui::AlertViewDelegate>(), kSentAlertTag);
      },
      [weak](const std::string& code) {
        auto page = weak.lock();
        if (!page) return;
        page->uploadEnded();
        // E.g. code "103" ends the wait with no alert, while "500" shows the not-sent message.
        if (!isKnownFailure(code)) showAlert("", platform::localized(kNotSent));
      },
      platform::Value(kQueueNub));
}

void NXFeedbackViewController::uploadEnded() {
  ui::ProgressOverlay::hideFrom(view(), true);
  myView_->setUserInteractionEnabled(true);
}

void NXFeedbackViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int) {
  // Any button of the success alert leaves the page; alerts with other tags are ignored.
  if (alert.tag() == kSentAlertTag) back();
}
