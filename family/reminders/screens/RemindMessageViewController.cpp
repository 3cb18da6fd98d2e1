/*
 * Enforces the 18-character message limit as the user types. Each text change is checked twice,
 * before it is taken and after it lands, both times against the length of the trimmed current
 * text. A tap on the page closes the keyboard and checks again. Going over leads to
 * answerOverLimit, whose alert is tagged so alertViewClickedButtonAtIndex can tell it apart.
 */
#include "family/reminders/screens/RemindMessageViewController.h"

#include "common/shell/PushedPage.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "family/reminders/screens/RemindMessageRules.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "RemindMessageViewController";
// A message one character over the limit is still taken before it is answered.
constexpr std::size_t kRefusedFrom = remind_message::kLimit + 1;
// cutsOverLimit compares the device's system version number with this value, and the result
// decides who shortens the text: answerOverLimit or the alert's button.
constexpr double kCutSince = 8.0;

bool cutsOverLimit() {
  return platform::DeviceFacts::current().systemVersionNumber() >= kCutSince;
}

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<RemindMessageViewController>();
});

}  // namespace

RemindMessageViewController::RemindMessageViewController() : ViewController(kInterfaceName) {
  outlet("messageTextField", messageTextField_);
  outlet("messageLabel", messageLabel_);
  outlet("messageCountLabel", messageCountLabel_);
}

void RemindMessageViewController::viewDidLoad() {
  StatisticsData::getRecordPage(statistics_vocabulary::kPageReminderMessage);
  showPageTitle(*this, platform::localized("提醒留言"), [this] { back(); });
  messageTextField_->setDelegate(weakAs<ui::TextViewDelegate>());
  std::weak_ptr<RemindMessageViewController> weak = weakAs<RemindMessageViewController>();
  // Captured weakly, so a tap after the page is gone does nothing. The recognizer does not cancel
  // touches, so controls under the tap still receive them.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->viewTapped();
  });
  tap->setCancelsTouchesInView(false);
  view()->addGestureRecognizer(tap);
}

void RemindMessageViewController::back() {
  popPage(*this);
}

std::size_t RemindMessageViewController::messageLength() const {
  return remind_message::messageLength(messageTextField_->text());
}

void RemindMessageViewController::answerOverLimit() {
  auto alert = std::make_shared<ui::AlertView>(platform::localized("警告"), "您的输入不能超过18个字符",
                                               weakAs<ui::AlertViewDelegate>(), platform::localized("OK"));
  alert->setTag(kLimitAlertTag);
  alert->show();
  // Cuts the trimmed text to its first 18 UTF-16 units, so spaces and tabs at either end are
  // dropped as well.
  if (cutsOverLimit()) messageTextField_->setText(remind_message::cutToLimit(messageTextField_->text()));
}

void RemindMessageViewController::viewTapped() {
  messageTextField_->resignFirstResponder();
  if (messageLength() > kRefusedFrom) answerOverLimit();
}

bool RemindMessageViewController::textViewShouldBeginEditing(ui::TextView&) {
  messageLabel_->setHidden(true);
  return true;
}

bool RemindMessageViewController::textViewShouldEndEditing(ui::TextView& textView) {
  // The label shows again only if editing ends with an empty text.
  if (textView.text().empty()) messageLabel_->setHidden(false);
  return true;
}

bool RemindMessageViewController::textViewShouldChangeTextInRangeReplacementText(ui::TextView&,
                                                                                 platform::Utf16Range,
                                                                                 const std::string&) {
  // Measures the text before this change. A length of 0 to 18 allows the change and shows 18 minus
  // the length, so 12 characters show "6". At 19 the change is refused and the label shows "0";
  // above 19 the over-limit answer is also given.
  std::size_t length = messageLength();
  if (length < kRefusedFrom) {
    messageCountLabel_->setText(remind_message::remainingCount(length));
    return true;
  }
  messageCountLabel_->setText("0");
  if (length > kRefusedFrom) answerOverLimit();
  return false;
}

void RemindMessageViewController::textViewDidChange(ui::TextView&) {
  // Measures after the change: reaching 19 or more is answered here, even when the check before
  // the change let it through.
  std::size_t length = messageLength();
  if (length < kRefusedFrom) {
    messageCountLabel_->setText(remind_message::remainingCount(length));
  } else {
    answerOverLimit();
  }
}

void RemindMessageViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int) {
  if (alert.tag() == kLimitAlertTag && !cutsOverLimit()) messageTextField_->setText("");
}
