/*
 * Builds an action sheet's button list once, at construction. showInView lays the buttons out as a
 * bottom panel and puts the sheet on the overlay stack. A press goes through pressButton, which
 * tells the delegate of the click and then dismisses. Dismissal hides through the overlay stack
 * and tells the delegate afterwards. The dismissing_ flag blocks presses and second dismissals
 * while a hide is under way.
 */
#include "platform/ui/alerts/ActionSheet.h"

#include "platform/ui/alerts/OverlayStack.h"
#include "platform/ui/alerts/PromptLayout.h"
#include "platform/ui/app/Window.h"

namespace ui {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
  if (destructiveButtonTitle) {
    destructiveIndex_ = 0;
    titles_.push_back(*destructiveButtonTitle);
  }
  for (auto& other : otherButtonTitles) titles_.push_back(std::move(other));
  // With a destructive title and two others, the cancel index is 3 and the titles run destructive,
  // others, cancel. Without a destructive title, the others start at 0.
  if (cancelButtonTitle) {
    cancelIndex_ = numberOfButtons();
    titles_.push_back(*cancelButtonTitle);
  }
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
  // Out-of-range indexes give an empty title, including -1 for a missing cancel or destructive
  // button.
  return index >= 0 && index < numberOfButtons() ? titles_[index] : std::string();
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  if (isVisible()) return;
  auto self = strongAs<ActionSheet>();
  PromptContent content{title_, {}, {}, {}};
  for (int i = 0; i < numberOfButtons(); ++i) {
    // A button is styled by its index alone; every button that is neither cancel nor destructive
    // gets the default style.
    PromptButtonStyle style = i == cancelIndex_        ? PromptButtonStyle::Cancel
                              : i == destructiveIndex_ ? PromptButtonStyle::Destructive
                                                       : PromptButtonStyle::Default;
    content.buttons.push_back({titles_[i], style});
  }
  // The subviews are copied before removal, so the loop does not walk the list that
  // removeFromSuperview changes. A sheet shown again starts from an empty view.
  for (auto& subview : std::vector(subviews())) subview->removeFromSuperview();
  auto window = view ? view->window() : nullptr;
  if (window) window->makeKeyWindow();
  std::weak_ptr<ActionSheet> weakSelf = self;
  // Without a window, the panel is laid out 320 wide.
  double width = window ? window->bounds().width() : 320;
  // The press callback holds the sheet weakly, so its buttons do not keep it alive.
  buttons_ = layoutSheetPanel(*this, width, content, [weakSelf](std::size_t index) {
    if (auto sheet = weakSelf.lock()) sheet->pressButton(static_cast<int>(index));
  });
  OverlayStack::show(self, OverlayPlacement::Bottom);
}

bool ActionSheet::isVisible() const {
  return OverlayStack::isShowing(*this);
}

void ActionSheet::pressButton(int index) {
  // self keeps the sheet alive while the delegate runs and while it dismisses, even if the
  // delegate drops its last reference.
  auto self = strongAs<ActionSheet>();
  if (dismissing_) return;
  if (auto delegate = delegate_.lock()) delegate->actionSheetClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated) {
  if (!isVisible() || dismissing_) return;
  auto self = strongAs<ActionSheet>();
  dismissing_ = true;
  // The completion holds the sheet strongly until the hide finishes. The delegate hears of the
  // dismissal only then, after dismissing_ is cleared.
  OverlayStack::hide(*this, animated, [self, index] {
    self->dismissing_ = false;
    if (auto delegate = self->delegate_.lock()) delegate->actionSheetDidDismissWithButtonIndex(*self, index);
  });
}

}  // namespace ui
