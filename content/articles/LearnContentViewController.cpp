/*
 * Shows a built-in article. viewDidLoad sets the title bar and then, given an article, fills in
 * the title, the picture and the text. getTextAndSizeArray measures the text once, and the
 * measured size sets the text view's frame and the scroll view's content height. Without an
 * article, only the title bar and its back action appear.
 */
#include "content/articles/LearnContentViewController.h"

#include "common/shell/PushedPage.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/model/BPKnowledge.h"

namespace {

constexpr char kInterfaceName[] = "LearnContentViewController";
constexpr double kMeasuredFontSize = 17;
constexpr double kShownFontSize = 17;
constexpr double kLineSpacing = 7;
constexpr double kTextLeft = 10;
constexpr double kSideMargins = 20;
// This height is large enough that the measured size is bounded only by the width.
constexpr double kMeasureHeight = 20000;
const ui::Rect kShortPhoneScrollFrame{0, 64, 320, 416};
const ui::Rect kOtherScrollFrame{0, 64, 320, 504};

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<LearnContentViewController>();
});

}  // namespace

ui::AttributedText LearnContentViewController::attributeStringWithString(const std::string& text) {
  ui::AttributedText styled(text, {ui::Font::systemFont(kShownFontSize), ui::Color::grayColor()});
  styled.setParagraphStyle({kLineSpacing, ui::TextAlignment::Justified, ui::LineBreakMode::WordWrap});
  return styled;
}

LearnContentViewController::LearnContentViewController() : ViewController(kInterfaceName) {
  outlet("myScrollView", myScrollView_);
  outlet("myTitle", myTitle_);
  outlet("myImage", myImage_);
  outlet("myContent", myContent_);
}

void LearnContentViewController::viewDidLoad() {
  std::weak_ptr<LearnContentViewController> weakSelf = weakAs<LearnContentViewController>();
  showPageTitle(*this, webTitle_, [weakSelf] {
    if (auto self = weakSelf.lock()) self->back();
  });
  if (!myKnowledge_) return;
  if (myTitle_) myTitle_->setText(myKnowledge_->dataTitle().value_or(""));
  if (myImage_) {
    std::optional<platform::Data> picture = myKnowledge_->dataImageData();
    // When no picture is stored, the image view is cleared.
    myImage_->setImage(picture ? ui::Image::fromData(*picture) : nullptr);
  }
  getTextAndSizeArray();
  const ui::Size measured =
      instructionTextSizeArray_.empty() ? ui::Size{} : instructionTextSizeArray_.front();
  // A text measured 300 points high gets a frame 300 × 1.5 + 40 = 490 points tall, starting at y
  // 230.
  const ui::Rect contentFrame{kTextLeft, kTextTop, measured.width, measured.height * 1.5 + 40};
  if (myContent_) {
    myContent_->setAttributedText(attributeStringWithString(myKnowledge_->dataContent().value_or("")));
    myContent_->setFrame(contentFrame);
  }
  if (myScrollView_) {
    myScrollView_->setFrame(ui::Screen::isShortPhone() ? kShortPhoneScrollFrame : kOtherScrollFrame);
    // The content height adds the 230-point top, so the example above gives 490 + 230 = 720.
    myScrollView_->setContentSize({320, contentFrame.height() + kTextTop});
  }
}

void LearnContentViewController::getTextAndSizeArray() {
  // The array holds exactly one text, so the first size is the only one viewDidLoad uses. With no
  // article, an empty string is measured.
  instructionTextArray_ = {myKnowledge_ ? myKnowledge_->dataContent().value_or("") : std::string()};
  instructionTextSizeArray_.clear();
  const ui::Font font = ui::Font::named("HelveticaNeue-Light", kMeasuredFontSize);
  // The width is the screen's width less 20, which is 300 on a 320-point screen.
  const ui::Size box{ui::Screen::bounds().width() - kSideMargins, kMeasureHeight};
  for (const std::string& text : instructionTextArray_)
    instructionTextSizeArray_.push_back(ui::measureText(text, font, box, ui::LineBreakMode::CharWrap));
}

void LearnContentViewController::back() {
  popPage(*this);
}
