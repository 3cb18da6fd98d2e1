// The share-target sheet: icons by title, their places four to a page, numbering, the delegate's answer, the
// slide in over the cover and the cover's dismissal.

#include <gtest/gtest.h>

#include "BPHistory/share/CustomEditSheet.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "tests/BPHistory/share/ShareFixture.h"

namespace {

using sharetest::ShareFixture;

// Captions in the order the result screen's sheet shows them; tests below find icons and captions
// by their position in this list.
const std::vector<std::string> kResultScreenTitles{"QQ好友",   "微信好友", "微信朋友圈",
                                                   "新浪微博", "邮件",     "短信"};

// Keeps every index the sheet reports, in order, so a test can compare the whole sequence of
// presses at once.
struct RecordingSheetDelegate : CustomEditSheetDelegate {
  void editSheet(CustomEditSheet&, std::int64_t buttonIndex) override { pressed.push_back(buttonIndex); }
  std::vector<std::int64_t> pressed;
};

class CustomEditSheetTest : public ShareFixture {
 protected:
  // The EXPECT flags a null sheet but does not stop the test, which still gets the pointer back.
  std::shared_ptr<CustomEditSheet> sheetWith(const std::vector<std::string>& titles) {
    auto sheet = CustomEditSheet::initWithDelegate(delegate, "取消", titles);
    EXPECT_TRUE(sheet);
    return sheet;
  }
  std::shared_ptr<RecordingSheetDelegate> delegate = std::make_shared<RecordingSheetDelegate>();
};

TEST_F(CustomEditSheetTest, SixTitlesMakeTwoPagesOfNumberedIconsInTitleOrder) {
  auto sheet = sheetWith(kResultScreenTitles);
  const double w = ui::Screen::bounds().size.width;
  // Icons are 61 wide and 77 apart (16, 93, 170, 247), four to a page, so the fifth and sixth take
  // the first two x positions shifted by one screen width.
  const std::vector<double> xs{16, 93, 170, 247, w + 16, w + 93};
  const std::vector<std::string> icons{
      "share_QQ.png",        "share_wechat.png", "share_weixinPengyouQuan.png",
      "share_sinaWeibo.png", "share_mail.png",   "share_message.png"};
  ASSERT_EQ(sheet->buttonArray().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& button = sheet->buttonArray()[i];
    EXPECT_EQ(button->frame(), (ui::Rect{xs[i], 25, 61, 61})) << i;
    // Tags start at 1: the icon at index 0 has tag 1, which leaves 0 free for the cancel button in
    // the press test.
    EXPECT_EQ(button->tag(), static_cast<int>(i + 1));
    ASSERT_TRUE(button->backgroundImage(ui::ControlState::Normal)) << i;
    EXPECT_EQ(button->backgroundImage(ui::ControlState::Normal)->name(), icons[i]);
    EXPECT_EQ(button->superview(), sheet->baseScrollView());
  }
  auto scroll = sheet->baseScrollView();
  // Six titles need two pages, so the content is twice the sheet's width, and its height equals
  // the scroll view's so it only scrolls sideways.
  EXPECT_EQ(scroll->contentSize(), (ui::Size{sheet->frame().size.width * 2, scroll->frame().size.height}));
  EXPECT_EQ(sheet->deleteButton()->currentTitle(), "取消");
  EXPECT_EQ(sheet->cancleButton()->currentTitle(), "");

  // Each caption sits under its icon, centred on it.
  for (const auto& view : scroll->subviews()) {
    auto caption = std::dynamic_pointer_cast<ui::Label>(view);
    if (!caption) continue;
    // The caption's index in kResultScreenTitles picks its icon, which works only because buttons
    // are made in title order.
    auto button = sheet->buttonArray()[std::find(kResultScreenTitles.begin(), kResultScreenTitles.end(),
                                                 caption->text()) -
                                       kResultScreenTitles.begin()];
    EXPECT_EQ(caption->frame().size, (ui::Size{120, 13}));
    // For the first icon at x 16, the caption centre is 16 + 61 / 2 = 46.5 across and 25 + 61 + 10
    // = 96 down.
    EXPECT_EQ(caption->center(), (ui::Point{button->frame().midX(), button->frame().maxY() + 10}));
  }
}

TEST_F(CustomEditSheetTest, PagesFollowTheNumberOfTitles) {
  // Four titles fill one page, 320 wide; no titles gives no icons and zero content width.
  EXPECT_EQ(sheetWith({"邮件", "短信", "QQ好友", "新浪微博"})->baseScrollView()->contentSize().width, 320);
  auto empty = sheetWith({});
  EXPECT_TRUE(empty->buttonArray().empty());
  EXPECT_EQ(empty->baseScrollView()->contentSize().width, 0);
}

TEST_F(CustomEditSheetTest, TheFirstKnownWordInATitlePicksItsIcon) {
  struct Case {
    const char* title;
    const char* icon;
  } cases[] = {{"发送邮件给朋友", "share_mail.png"},
               {"短信或邮件", "share_mail.png"},
               {"qq好友", "share_QQ.png"},
               {"腾讯微博", "share_tecentblog.png"},
               {"打印", ""}};
  // The order in which words are checked decides, not where they sit: the SMS-then-mail title gets
  // the mail icon. A lowercase "qq" still matches, and a title with no known word gives an empty
  // name.
  for (const auto& c : cases) EXPECT_EQ(shareIconForTitle(c.title), c.icon) << c.title;
  auto plain = sheetWith({"打印"});
  // An empty icon name leaves the button with no background image.
  EXPECT_EQ(plain->buttonArray()[0]->backgroundImage(ui::ControlState::Normal), nullptr);
}

TEST_F(CustomEditSheetTest, PressesReachTheDelegateAndTheSheetStaysUp) {
  auto sheet = sheetWith(kResultScreenTitles);
  sheet->showInView(window);
  driver.settle();
  // Once the slide-in settles, the sheet's bottom edge is at 568, with a window-sized cover at
  // alpha 0.4 behind it.
  EXPECT_EQ(sheet->frame().origin.y, 568 - sheet->frame().size.height);
  EXPECT_DOUBLE_EQ(sheet->coverButton()->alpha(), 0.4);
  EXPECT_EQ(sheet->coverButton()->frame(), window->frame());

  driver.tap(*sheet->buttonArray()[2]);
  driver.tap(*sheet->deleteButton());
  driver.settle();
  // The third icon reports its tag 3 and the cancel button reports 0; neither press takes the
  // sheet off the window.
  EXPECT_EQ(delegate->pressed, (std::vector<std::int64_t>{3, 0}));
  EXPECT_EQ(sheet->superview(), window);

  // After the animation runs, both the sheet and its cover are gone from the window.
  sheet->dismissEditSheetWithClickedButtonIndex(3, true);
  driver.settle();
  EXPECT_EQ(sheet->superview(), nullptr);
  EXPECT_EQ(sheet->coverButton()->superview(), nullptr);
}

TEST_F(CustomEditSheetTest, ATapOnTheCoverRemovesTheSheetAtOnceAndTellsNobody) {
  std::weak_ptr<CustomEditSheet> weak;
  {
    auto sheet = sheetWith(kResultScreenTitles);
    sheet->showInView(window);
    weak = sheet;
  }
  driver.settle();
  std::size_t windowViews = window->subviews().size();
  driver.tapAt({160, 100});
  // Only the view it was shown in held it: gone with its cover, without waiting for an animation.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(window->subviews().size(), windowViews - 2);
  EXPECT_TRUE(delegate->pressed.empty());
}

TEST_F(CustomEditSheetTest, TheSheetOverAScreenIsRendered) {
  window->setBackgroundColor(ui::Color::whiteColor());
  CustomEditSheet::initWithDelegate(delegate, "取消", kResultScreenTitles)->showInView(window);
  driver.settle();
  EXPECT_TRUE(driver.screenshot(std::string(NX_HISTORY_RENDERS) + "/share-sheet.png", 2));
}

}  // namespace
