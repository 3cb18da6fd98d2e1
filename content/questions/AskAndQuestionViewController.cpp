/*
 * Builds ten question rows (separator, label, arrow) in code inside the scroll view, and opens one
 * answer at a time in a single shared grey panel. viewDidLoad keeps a fixed order: titles before
 * the labels that show them, views before getAllAnalsysViewFrame reads their frames back by tag,
 * and answers measured before any tap. A label tap reaches disPlayInstructionView, which returns
 * every row to its saved frame and, unless that question was already open, places the panel under
 * it and pushes the later rows down. like_ and likeCopy_ carry the open question between taps.
 */
#include "content/questions/AskAndQuestionViewController.h"

#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "content/questions/CommonQuestions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "AskAndQuestionViewController";

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<AskAndQuestionViewController>();
});
// Registered both as an interface owner and as a screen, so either registry can build it by this
// name.
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<AskAndQuestionViewController>();
});

constexpr char kPageName[] = "常见问题页";
constexpr char kTitle[] = "常见问题";
constexpr char kClosedArrow[] = "灰箭头-1@2x.png";
constexpr char kOpenArrow[] = "灰箭头-2@2x.png";
constexpr double kAnimationSeconds = 0.5;
constexpr double kScrollTop = 64;
constexpr double kShortScrollHeight = 416;
constexpr double kScrollHeight = 504;
constexpr ui::Size kContentSize{320, 650};
constexpr double kMeasureHeight = 20000;
constexpr double kAnswerMargins = 40;

ui::Color rowGrey() {
  return ui::Color::rgb(248, 248, 248);
}

ui::Font questionFont() {
  return ui::Font::named("HelveticaNeue-Light", 17);
}

ui::Font answerFont() {
  return ui::Font::named("HelveticaNeue-Light", 15);
}

double screenWidth() {
  return ui::Screen::bounds().width();
}

}  // namespace

AskAndQuestionViewController::AskAndQuestionViewController() : ViewController(kInterfaceName) {
  outlet("myScrollView", myScrollView_);
}

void AskAndQuestionViewController::viewDidLoad() {
  StatisticsData::getRecordPage(kPageName);
  // The scroll view is used without a check, so the interface file must connect that outlet. It
  // starts at y 64 and is 320 wide, 416 tall on short phones and 504 otherwise. The 650-point
  // content leaves 170 points below the ten 48-point rows (480).
  myScrollView_->setFrame(
      {0, kScrollTop, kContentSize.width, ui::Screen::isShortPhone() ? kShortScrollHeight : kScrollHeight});
  myScrollView_->setContentSize(kContentSize);
  dressPushedPage(*this, platform::localized(kTitle));
  // Zero in both means no question is open, so the first tap always opens one.
  like_ = likeCopy_ = 0;
  titleArray();
  loadAllFenGeLineAndAllView();
  getInstructionTextAndSizeArray();
  getAllAnalsysViewFrame();
}

void AskAndQuestionViewController::back() {
  leavePushedPage(*this);
}

void AskAndQuestionViewController::titleArray() {
  titleTextArray_.clear();
  for (const CommonQuestion& question : commonQuestions())
    titleTextArray_.push_back(platform::localized(question.question));
}

void AskAndQuestionViewController::loadAllFenGeLineAndAllView() {
  const double width = screenWidth();
  for (int i = 0; i < kCommonQuestionCount; ++i) {
    const QuestionRowFrames row = questionRowAtOpening(i, width);
    auto allFenGeLineView = std::make_shared<ui::View>(row.separator);
    // Tags 1000, 2000 and 3000 plus the row index find each row's views again; with indexes 0 to 9
    // the three ranges never overlap.
    allFenGeLineView->setTag(kSeparatorTag + i);
    allFenGeLineView->setBackgroundColor(rowGrey());
    myScrollView_->addSubview(allFenGeLineView);

    auto myLabel = std::make_shared<ui::Label>(row.label);
    myLabel->setTag(kLabelTag + i);
    myLabel->setBackgroundColor(ui::Color::whiteColor());
    myLabel->setFont(questionFont());
    myLabel->setText(titleTextArray_[i]);
    myLabel->setUserInteractionEnabled(true);
    // The label belongs to the scroll view, so a weak pointer keeps its recognizer from holding
    // the page alive; the handler passes the label's tag, not its index.
    std::weak_ptr<AskAndQuestionViewController> weak = weakAs<AskAndQuestionViewController>();
    myLabel->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& tap) {
          auto page = weak.lock();
          auto label = tap.view();
          if (page && label) page->disPlayInstructionView(label->tag());
        }));
    myScrollView_->addSubview(myLabel);

    auto grayArrow = std::make_shared<ui::ImageView>(row.arrow);
    grayArrow->setTag(kArrowTag + i);
    grayArrow->setImage(ui::Image::named(kClosedArrow));
    myScrollView_->addSubview(grayArrow);
  }
  // One panel, hidden at alpha 0, serves every answer; each tap replaces its text and frame.
  instructionPulseWaveBackground_ = std::make_shared<ui::View>();
  instructionPulseWaveBackground_->setBackgroundColor(rowGrey());
  instructionPulseWaveBackground_->setAlpha(0);
  myScrollView_->addSubview(instructionPulseWaveBackground_);
  instructionPulseWaveLabel_ = std::make_shared<ui::Label>();
  instructionPulseWaveLabel_->setNumberOfLines(0);
  instructionPulseWaveLabel_->setFont(answerFont());
  instructionPulseWaveLabel_->setBackgroundColor(ui::Color::clearColor());
  instructionPulseWaveLabel_->setAdjustsFontSizeToFitWidth(true);
  instructionPulseWaveLabel_->setTextColor(ui::Color::blackColor().withAlpha(0.6));
  instructionPulseWaveLabel_->setAlpha(0);
  instructionPulseWaveBackground_->addSubview(instructionPulseWaveLabel_);
}

void AskAndQuestionViewController::getInstructionTextAndSizeArray() {
  instructionTextArray_.clear();
  instructionTextSizeArray_.clear();
  for (const CommonQuestion& question : commonQuestions()) {
    instructionTextArray_.push_back(platform::localized(question.answer));
    // Each answer is measured once, with character wrapping, at the screen width less 40 and up to
    // 20000 points tall; only the height is used later.
    instructionTextSizeArray_.push_back(ui::measureText(instructionTextArray_.back(), answerFont(),
                                                        {screenWidth() - kAnswerMargins, kMeasureHeight},
                                                        ui::LineBreakMode::CharWrap));
  }
}

void AskAndQuestionViewController::getAllAnalsysViewFrame() {
  labelFrameArray_.clear();
  analysisImageViewFrameArray_.clear();
  fenGeLineImageViewFrameArray_.clear();
  for (int i = 0; i < kCommonQuestionCount; ++i) {
    // labelFrameArray_ takes each arrow's frame and analysisImageViewFrameArray_ takes each
    // label's; savedRow reads them back in that same pairing.
    labelFrameArray_.push_back(myScrollView_->viewWithTag(kArrowTag + i)->frame());
    analysisImageViewFrameArray_.push_back(myScrollView_->viewWithTag(kLabelTag + i)->frame());
    fenGeLineImageViewFrameArray_.push_back(myScrollView_->viewWithTag(kSeparatorTag + i)->frame());
  }
}

QuestionRowFrames AskAndQuestionViewController::savedRow(int index) const {
  return {fenGeLineImageViewFrameArray_[index], analysisImageViewFrameArray_[index], labelFrameArray_[index]};
}

void AskAndQuestionViewController::disPlayInstructionView(int tag) {
  // Label tags run from 2000 to 2009, and any other tag leaves the page unchanged; tag 2003 gives
  // index 3.
  const int index = tag - kLabelTag;
  if (index < 0 || index >= kCommonQuestionCount) return;
  const double width = screenWidth();
  instructionPulseWaveLabel_->setText(instructionTextArray_[index]);
  // The measured height plus 10, cut to a whole number: 53.4 gives 63.
  const double answerHeight = static_cast<int>(instructionTextSizeArray_[index].height + 10);
  like_ = tag;
  instructionPulseWaveBackground_->setAlpha(0);
  instructionPulseWaveLabel_->setAlpha(0);

  // Every tap first animates all rows back to their saved frames.
  ui::View::animate(kAnimationSeconds, [this] { closeAllRows(); });
  const bool last = index == kCommonQuestionCount - 1;
  // The panel starts at the next row's separator, which openRowsBelow then pushes down by the
  // answer height; for index 2 that is y 144. The last question has no next row, so its panel
  // starts below row 9, at 432 + 48 = 480.
  instructionPulseWaveBackground_->setFrame(
      answerPanelFrame(savedRow(last ? index : index + 1), last, answerHeight, width));
  instructionPulseWaveLabel_->setFrame(answerLabelFrame(answerHeight, width));
  // A tap on the open question stops here, with the rows closed and the panel hidden. It clears
  // likeCopy_ so the next tap on that question opens it again.
  if (like_ == likeCopy_) {
    likeCopy_ = 0;
    return;
  }
  likeCopy_ = like_;
  ui::View::animate(kAnimationSeconds, [this, index, answerHeight] { openRowsBelow(index, answerHeight); });
}

void AskAndQuestionViewController::closeAllRows() {
  for (int i = 0; i < kCommonQuestionCount; ++i) {
    const QuestionRowFrames row = savedRow(i);
    // The static cast relies on tag 3000 + i being the ImageView built in
    // loadAllFenGeLineAndAllView.
    auto arrow = std::static_pointer_cast<ui::ImageView>(myScrollView_->viewWithTag(kArrowTag + i));
    arrow->setFrame(row.arrow);
    arrow->setImage(ui::Image::named(kClosedArrow));
    myScrollView_->viewWithTag(kLabelTag + i)->setFrame(row.label);
    myScrollView_->viewWithTag(kSeparatorTag + i)->setFrame(row.separator);
  }
}

void AskAndQuestionViewController::openRowsBelow(int index, double answerHeight) {
  const double width = screenWidth();
  // The offset is set without the scroll view's own animation, inside this animation block; higher
  // questions leave the offset alone.
  if (std::optional<double> offset = answerScrollOffset(index, answerHeight, ui::Screen::isShortPhone()))
    myScrollView_->setContentOffset({0, *offset}, false);
  std::static_pointer_cast<ui::ImageView>(myScrollView_->viewWithTag(kArrowTag + index))
      ->setImage(ui::Image::named(kOpenArrow));
  // Later rows move from their saved frames, never from where an earlier answer put them, so the
  // shifts never add up.
  for (int j = index + 1; j < kCommonQuestionCount; ++j) {
    const QuestionRowFrames moved = questionRowBelowAnswer(savedRow(j), answerHeight, width);
    myScrollView_->viewWithTag(kLabelTag + j)->setFrame(moved.label);
    myScrollView_->viewWithTag(kSeparatorTag + j)->setFrame(moved.separator);
    myScrollView_->viewWithTag(kArrowTag + j)->setFrame(moved.arrow);
  }
  instructionPulseWaveBackground_->setAlpha(1);
  instructionPulseWaveLabel_->setAlpha(1);
}
