#pragma once
// The old-style action sheet: buttons rising from the bottom of the screen. Indexes run destructive button
// first (0), then the other buttons, then the cancel button. A press tells the delegate, then dismisses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class ActionSheet;
class Button;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, int /*index*/) {}
  virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
};

class ActionSheet : public View {
 public:
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  int destructiveButtonIndex() const { return destructiveIndex_; }

  // Shows over the window of `view` (the key window when it has none), in its alert window.
  void showInView(const std::shared_ptr<View>& view);
  bool isVisible() const;
  void dismissWithClickedButtonIndex(int index, bool animated);
  void pressButton(int index);
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

 private:
  std::string title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  std::vector<std::string> titles_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  std::vector<std::shared_ptr<Button>> buttons_;
  bool dismissing_ = false;
};

}  // namespace ui
