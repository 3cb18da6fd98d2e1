/*
 * Builds the alert from its button titles, its style's entry fields and a delegate held weakly,
 * then shows it through the overlay stack. Each show rebuilds the panel's views, wires each button
 * back to pressButton, watches for the application entering the background and focuses the first
 * field. A press, a dismissal by code and a system cancel all end in
 * dismissWithClickedButtonIndex. The dismissing_ flag stays set from the start of a dismissal
 * until its fade ends, and while it is set, further presses, dismissals and cancels do nothing.
 */
#include "platform/ui/alerts/AlertView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/alerts/OverlayStack.h"
#include "platform/ui/alerts/PromptLayout.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"

namespace ui {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  // The cancel title goes in first, so it takes index 0 and the other titles follow from 1;
  // without one, cancelIndex_ stays -1 and the others start at 0.
  if (cancelButtonTitle) {
    cancelIndex_ = 0;
    buttonTitles_.push_back(*cancelButtonTitle);
  }
  for (auto& other : otherButtonTitles) buttonTitles_.push_back(std::move(other));
}

int AlertView::addButtonWithTitle(std::string title) {
  buttonTitles_.push_back(std::move(title));
  // The new title is last, so with a cancel and one other button the added one gets index 2.
  return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttonTitles_[index] : std::string();
}

// Returns the lowest index that is not the cancel's: 1 with a cancel at 0 and other buttons, 0
// with no cancel, and -1 when the only button is the cancel.
int AlertView::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelIndex_) return i;
  }
  return -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  // Fields are rebuilt on every change, so fields taken earlier through textFieldAtIndex no longer
  // belong to the alert.
  fields_.clear();
  if (style == AlertViewStyle::Default) return;
  fields_.push_back(std::make_shared<AlertTextField>());
  if (style == AlertViewStyle::LoginAndPasswordInput) fields_.push_back(std::make_shared<AlertTextField>());
  // The last field is secure in every style but plain input: the password for login, the only
  // field for secure input.
  fields_.back()->setSecureTextEntry(style != AlertViewStyle::PlainTextInput);
}

std::shared_ptr<AlertTextField> AlertView::textFieldAtIndex(int index) const {
  return index >= 0 && index < static_cast<int>(fields_.size()) ? fields_[index] : nullptr;
}

void AlertView::show() {
  if (isVisible()) return;
  // Holds a strong reference so the alert outlives any delegate call below that drops the last
  // other owner.
  auto self = strongAs<AlertView>();
  if (auto delegate = delegate_.lock()) delegate->willPresentAlertView(*this);
  // Views laid out by an earlier show are removed first, so showing again after a dismissal does
  // not stack two panels.
  for (auto& view : content_) view->removeFromSuperview();
  PromptContent content{title_, message_, {}, fields_};
  for (int i = 0; i < numberOfButtons(); ++i) {
    content.buttons.push_back(
        {buttonTitles_[i], i == cancelIndex_ ? PromptButtonStyle::Cancel : PromptButtonStyle::Default});
  }
  std::weak_ptr<AlertView> weakSelf = self;
  std::size_t before = subviews().size();
  // The button handler holds the alert weakly, so the panel does not keep it alive; a tap after
  // the alert is gone does nothing.
  buttons_ = layoutAlertPanel(*this, content, [weakSelf](std::size_t index) {
    if (auto alert = weakSelf.lock()) alert->pressButton(static_cast<int>(index));
  });
  content_.assign(subviews().begin(), subviews().begin() + (subviews().size() - before));
  // With no key window, the alert stops here: no background observer, no focus and no didPresent,
  // though willPresent was already sent.
  if (!OverlayStack::show(self, OverlayPlacement::Centered)) return;
  // The observer is tied to the alert's lifetime through weakSelf and is removed again when the
  // alert is dismissed.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, UIApplicationDidEnterBackgroundNotification,
      [weakSelf](const platform::Notification&) {
        if (auto alert = weakSelf.lock()) alert->cancelBySystem();
      },
      nullptr, platform::Liveness(weakSelf));
  if (!fields_.empty()) fields_.front()->becomeFirstResponder();
  if (auto delegate = delegate_.lock()) delegate->didPresentAlertView(*this);
}

bool AlertView::isVisible() const {
  return OverlayStack::isShowing(*this);
}

void AlertView::pressButton(int index) {
  auto self = strongAs<AlertView>();
  // A tap during the dismissal fade is ignored, so the delegate hears clicked at most once per
  // showing.
  if (dismissing_) return;
  if (auto delegate = delegate_.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
  // A hidden alert and one already fading out send no delegate calls at all.
  if (!isVisible() || dismissing_) return;
  auto self = strongAs<AlertView>();
  // Set before the delegate calls, so a dismissal started from willDismiss returns at once.
  dismissing_ = true;
  platform::NotificationCenter::defaultCenter().removeObserver(this,
                                                               UIApplicationDidEnterBackgroundNotification);
  endEditing();
  if (auto delegate = delegate_.lock()) delegate->alertViewWillDismissWithButtonIndex(*this, index);
  // The completion holds the alert until the fade ends; only then is the flag cleared and
  // didDismiss sent.
  OverlayStack::hide(*this, animated, [self, index] {
    self->dismissing_ = false;
    if (auto delegate = self->delegate_.lock()) delegate->alertViewDidDismissWithButtonIndex(*self, index);
  });
}

void AlertView::cancelBySystem() {
  auto cancelling = std::dynamic_pointer_cast<AlertViewCancelDelegate>(delegate_.lock());
  // Only a delegate that also derives from AlertViewCancelDelegate lets the system cancel the
  // alert; any other keeps it on screen.
  if (dismissing_ || !cancelling) return;
  auto self = strongAs<AlertView>();
  cancelling->alertViewCancel(*this);
  // Dismisses without animation, with cancelIndex_, which is -1 when the alert has no cancel
  // button.
  dismissWithClickedButtonIndex(cancelIndex_, false);
}

}  // namespace ui
