#pragma once
// The share-target sheet: a bottom sheet over a dimmed cover with one icon button per title (the icon
// picked by the title's words, the title as a caption below it), four to a page in a horizontal scroll view,
// and two fixed buttons from its interface file "CustomEditSheet". Icon buttons are numbered 1, 2, 3 ... in
// title order; a press tells the delegate the button's number and leaves the sheet up, for the delegate
// dismisses it. A tap on the cover dismisses it at once without telling anyone. The sheet is held only by
// the view it is shown in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/interface/ConnectionOwner.h"
#include "platform/ui/views/Control.h"
#include "platform/ui/views/View.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

class CustomEditSheet;

class CustomEditSheetDelegate {
 public:
  virtual ~CustomEditSheetDelegate() = default;
  // A button of the sheet was pressed; `buttonIndex` is its tag. A delegate that leaves this out hears
  // nothing.
  virtual void editSheet(CustomEditSheet& /*sheet*/, std::int64_t /*buttonIndex*/) {}
};

class CustomEditSheet : public ui::View, public ui::ConnectionOwner {
 public:
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kCoverAlpha = 0.4;
  static constexpr int kIconsPerPage = 4;
  static constexpr ui::Size kIconSize{61, 61};
  static constexpr double kIconLeft = 16;
  static constexpr double kIconStep = 77;
  static constexpr double kIconTop = 25;
  static constexpr ui::Size kCaptionSize{120, 13};
  static constexpr double kCaptionGap = 10;

  // A plain view of that frame, with nothing in it.
  explicit CustomEditSheet(const ui::Rect& frame = {});

  // The sheet read from its interface file and laid out; null when the file cannot be read.
  static std::shared_ptr<CustomEditSheet> initWithDelegate(std::weak_ptr<CustomEditSheetDelegate> delegate,
                                                           const std::string& destructiveButtonTitle,
                                                           const std::vector<std::string>& otherButtonTitles);

  // Covers `view` and slides the sheet up until its bottom meets the screen's.
  void showInView(const std::shared_ptr<ui::View>& view);
  // Slides the sheet down (or at once) and removes it and its cover; the index changes nothing.
  void dismissEditSheetWithClickedButtonIndex(std::int64_t buttonIndex, bool animated);
  // One icon button of the title's icon and the given number.
  std::shared_ptr<ui::Button> createButtonWithButtonTitle(const std::string& title, std::int64_t buttonIndex);
  void buttonPressed(const ui::Button& button);

  std::shared_ptr<CustomEditSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CustomEditSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return baseScrollView_.lock(); }
  std::shared_ptr<ui::Button> deleteButton() const { return deleteButton_.lock(); }
  std::shared_ptr<ui::Button> cancleButton() const { return cancleButton_.lock(); }
  const std::vector<std::shared_ptr<ui::Button>>& buttonArray() const { return buttonArray_; }
  const std::shared_ptr<ui::Button>& coverButton() const { return coverButton_; }

 private:
  void layOutIconButtons(const std::vector<std::string>& titles);
  // What every button of the sheet does on touch-up-inside.
  ui::Control::Action pressAction();

  std::weak_ptr<CustomEditSheetDelegate> delegate_;
  std::weak_ptr<ui::ScrollView> baseScrollView_;
  std::weak_ptr<ui::Button> deleteButton_;
  std::weak_ptr<ui::Button> cancleButton_;
  std::vector<std::shared_ptr<ui::Button>> buttonArray_;
  std::shared_ptr<ui::Button> coverButton_;
};

// The icon picture of a title: the first of the known words that the title holds, ignoring case; empty when
// it holds none.
std::string shareIconForTitle(const std::string& title);
