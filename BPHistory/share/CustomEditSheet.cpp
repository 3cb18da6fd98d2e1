/*
 * Builds and runs the share-target sheet. initWithDelegate loads the interface file into a new
 * sheet, wires the two fixed buttons, and makes one numbered icon button per title, laid out in
 * pages on the scroll view. showInView adds a dimming cover and slides the sheet up. Every press
 * goes through pressAction to buttonPressed and on to the delegate.
 * dismissEditSheetWithClickedButtonIndex slides the sheet down and removes it together with its
 * cover.
 */
#include "BPHistory/share/CustomEditSheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "CustomEditSheet";
constexpr char kCaptionFont[] = "HelveticaNeue";
constexpr double kCaptionFontSize = 11;
constexpr double kCaptionMinimumScale = 3.0;

// The first row whose word the title holds decides the icon.
constexpr std::array<std::pair<const char*, const char*>, 7> kIconsByWord{{
    {"邮件", "share_mail.png"},
    {"QQ好友", "share_QQ.png"},
    {"微信朋友圈", "share_weixinPengyouQuan.png"},
    {"腾讯微博", "share_tecentblog.png"},
    {"微信好友", "share_wechat.png"},
    {"新浪微博", "share_sinaWeibo.png"},
    {"短信", "share_message.png"},
}};

// Only Latin letters have case here; the bytes of other UTF-8 characters are left as they are.
std::string foldedCase(std::string text) {
  // Each byte is read as unsigned char, so UTF-8 bytes of 0x80 and above never reach tolower; e.g.
  // "QQ好友" folds to "qq好友" with the Chinese bytes unchanged.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
  });
  return text;
}

const ui::InterfaceOwnerRegistration kSheetFile(kInterfaceName,
                                                [] { return std::make_shared<CustomEditSheet>(); });

}  // namespace

std::string shareIconForTitle(const std::string& title) {
  const std::string folded = foldedCase(title);
  // The table is searched in order and the first hit wins; e.g. a title holding both 邮件 and 短信
  // gets share_mail.png. A title with none of the words gets an empty name, so its button has no
  // background image.
  for (const auto& [word, icon] : kIconsByWord)
    if (folded.find(foldedCase(word)) != std::string::npos) return icon;
  return {};
}

CustomEditSheet::CustomEditSheet(const ui::Rect& frame) : View(frame) {
  outlet("baseScrollView", baseScrollView_);
  outlet("deleteButton", deleteButton_);
  outlet("cancleButton", cancleButton_);
}

std::shared_ptr<CustomEditSheet> CustomEditSheet::initWithDelegate(
    std::weak_ptr<CustomEditSheetDelegate> delegate, const std::string& destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles) {
  auto sheet = std::make_shared<CustomEditSheet>();
  // When loading fails, no sheet is returned and no delegate or button is set up.
  if (!ui::InterfaceLoader::loadInto(kInterfaceName, sheet, sheet->connections())) return nullptr;
  sheet->delegate_ = std::move(delegate);
  if (auto button = sheet->deleteButton()) {
    button->setTitle(destructiveButtonTitle);
    button->addAction(ui::ControlEvent::TouchUpInside, sheet->pressAction());
  }
  if (auto button = sheet->cancleButton()) {
    button->setTitle("");
    button->addAction(ui::ControlEvent::TouchUpInside, sheet->pressAction());
  }
  // Icon buttons are tagged from 1 in title order; e.g. three titles give tags 1, 2 and 3.
  std::int64_t index = 1;
  for (const auto& title : otherButtonTitles)
    sheet->buttonArray_.push_back(sheet->createButtonWithButtonTitle(title, index++));
  // This runs after every button exists. titles[i] is read for buttonArray_[i], so both lists must
  // keep the same length and order.
  sheet->layOutIconButtons(otherButtonTitles);
  return sheet;
}

std::shared_ptr<ui::Button> CustomEditSheet::createButtonWithButtonTitle(const std::string& title,
                                                                         std::int64_t buttonIndex) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{{0, 0}, kIconSize});
  std::string icon = shareIconForTitle(title);
  if (!icon.empty()) button->setBackgroundImage(ui::Image::named(icon));
  button->setTag(static_cast<int>(buttonIndex));
  button->addAction(ui::ControlEvent::TouchUpInside, pressAction());
  return button;
}

void CustomEditSheet::layOutIconButtons(const std::vector<std::string>& titles) {
  auto scroll = baseScrollView();
  if (!scroll) return;
  const double screenWidth = ui::Screen::bounds().size.width;
  for (std::size_t i = 0; i < buttonArray_.size(); ++i) {
    const auto& button = buttonArray_[i];
    // Each page holds kIconsPerPage buttons and is one screen wide; e.g. the sixth button (i = 5)
    // falls on page 1, column 1, at x = 16 + 77 + screenWidth.
    const double page = static_cast<double>(i / kIconsPerPage);
    const double column = static_cast<double>(i % kIconsPerPage);
    button->setFrame(
        {kIconLeft + kIconStep * column + screenWidth * page, kIconTop, kIconSize.width, kIconSize.height});
    scroll->addSubview(button);

    auto caption = std::make_shared<ui::Label>(ui::Rect{{0, 0}, kCaptionSize});
    caption->setBackgroundColor(ui::Color::clearColor());
    caption->setFont(ui::Font::named(kCaptionFont, kCaptionFontSize));
    caption->setText(titles[i]);
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setAdjustsFontSizeToFitWidth(true);
    caption->setMinimumScaleFactor(kCaptionMinimumScale);
    ui::Rect frame = button->frame();
    // The caption's centre sits kCaptionGap below the button's bottom edge; with top 25 and a
    // 61-point icon, that centre is at y = 96.
    caption->setCenter({frame.midX(), frame.maxY() + kCaptionGap});
    scroll->addSubview(caption);
  }
  const std::size_t count = buttonArray_.size();
  // The page count rounds up; e.g. 5 buttons make 2 pages and 4 make 1, while no titles give a
  // content width of zero.
  const std::size_t pages = count / kIconsPerPage + (count % kIconsPerPage ? 1 : 0);
  scroll->setContentSize({bounds().size.width * static_cast<double>(pages), scroll->bounds().size.height});
}

void CustomEditSheet::buttonPressed(const ui::Button& button) {
  // With no live delegate the press is dropped; either way the sheet stays up.
  if (auto receiver = delegate()) receiver->editSheet(*this, button.tag());
}

ui::Control::Action CustomEditSheet::pressAction() {
  // The action captures the sheet weakly, so the buttons the sheet holds do not keep it alive in a
  // cycle.
  std::weak_ptr<CustomEditSheet> weak = strongAs<CustomEditSheet>();
  return [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->buttonPressed(static_cast<const ui::Button&>(sender));
  };
}

void CustomEditSheet::showInView(const std::shared_ptr<ui::View>& view) {
  if (!view) return;
  // The cover spans the host view's frame and starts fully transparent, so the animation can fade
  // it in to kCoverAlpha.
  coverButton_ = std::make_shared<ui::Button>(ui::ButtonType::Custom, view->frame());
  coverButton_->setBackgroundColor(ui::Color::blackColor());
  coverButton_->setAlpha(0);
  std::weak_ptr<CustomEditSheet> weak = strongAs<CustomEditSheet>();
  coverButton_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->dismissEditSheetWithClickedButtonIndex(0, false);
  });
  view->addSubview(coverButton_);

  const double screenHeight = ui::Screen::bounds().size.height;
  ui::Size size = frame().size;
  // The sheet starts just below the screen's bottom edge at its own size and is added after the
  // cover, so it lies above it.
  setFrame({0, screenHeight, size.width, size.height});
  view->addSubview(strongAs<CustomEditSheet>());
  // The sheet rises by its own height; e.g. on a 568-point screen, a 250-point sheet ends at y =
  // 318.
  ui::View::animate(kSlideSeconds, [weak, screenHeight] {
    auto self = weak.lock();
    if (!self) return;
    self->coverButton_->setAlpha(kCoverAlpha);
    ui::Rect frame = self->frame();
    self->setFrame({frame.origin.x, screenHeight - frame.size.height, frame.size.width, frame.size.height});
  });
}

void CustomEditSheet::dismissEditSheetWithClickedButtonIndex(std::int64_t, bool animated) {
  std::weak_ptr<CustomEditSheet> weak = strongAs<CustomEditSheet>();
  const double screenHeight = ui::Screen::bounds().size.height;
  auto slideOut = [weak, screenHeight] {
    auto self = weak.lock();
    if (!self) return;
    if (self->coverButton_) self->coverButton_->setAlpha(0);
    ui::Rect frame = self->frame();
    self->setFrame({frame.origin.x, screenHeight, frame.size.width, frame.size.height});
  };
  auto removeAll = [weak](bool) {
    auto self = weak.lock();
    if (!self) return;
    if (self->coverButton_) self->coverButton_->removeFromSuperview();
    self->removeFromSuperview();
  };
  // When animated, removal waits for the slide to finish; otherwise the slide-out is applied at
  // once and removal follows directly. In both cases the cover is removed before the sheet.
  if (animated) {
    ui::View::animate(kSlideSeconds, slideOut, removeAll);
  } else {
    ui::View::performWithoutAnimation(slideOut);
    removeAll(true);
  }
}
