// The question-and-answer page: one answer open at a time below its question, the rows below pushed down
// by its panel, and the page scrolled for the lowest questions.

#include <gmock/gmock.h>

#include "content/questions/AskAndQuestionViewController.h"
#include "content/questions/CommonQuestions.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/content/support/ServicePagesFixture.h"

namespace servicepagestest {
namespace {

using Page = AskAndQuestionViewController;

// Fixture for the question page: each test starts signed in, openPage shows the home screen and
// pushes the page by its registered name, and the helpers find rows by tag and tap questions as a
// person would.
class QuestionsTest : public ServicePagesFixture {
 protected:
  void SetUp() override {
    ServicePagesFixture::SetUp();
    // Sign-in comes before any page opens, so the page always loads for a signed-in holder.
    signIn();
  }
  std::shared_ptr<Page> openPage() {
    showHome();
    // Null when the name is not registered or the screen is not this page type; tests assert on
    // page before using it.
    page = open<Page>("AskAndQuestionViewController");
    return page;
  }
  std::shared_ptr<ui::View> row(int base, int index) const {
    // Each kind of row view has a base tag and the rows follow it in order, so question 5 is base
    // + 4; null when no view carries the tag.
    return page->myScrollView()->viewWithTag(base + index);
  }
  void tapQuestion(int number) {
    // Questions are counted from 1 and row indexes from 0, hence the minus one.
    auto label = row(Page::kLabelTag, number - 1);
    ASSERT_TRUE(label);
    // A question below the screen's edge is scrolled to first, as a person would.
    const std::shared_ptr<ui::ScrollView>& scroll = page->myScrollView();
    // Scrolls to the very end of the content rather than just far enough for the label: with
    // content 650 high and a 504-high scroll view the offset becomes 146.
    if (label->frame().maxY() > scroll->contentOffset().y + scroll->frame().height())
      scroll->setContentOffset({0, scroll->contentSize().height - scroll->frame().height()});
    ASSERT_TRUE(driver.tap(*label));
    // Lets the page finish its layout and animations before the caller checks frames.
    driver.settle();
  }
  std::string arrow(int number) const { return driver.imageName(*row(Page::kArrowTag, number - 1)); }
  // The open answer's panel height for question `number`.
  double answerHeight(int number) const {
    // The text height plus 10 is cut to a whole number before being returned as a double, e.g.
    // 53.7 + 10 gives 63; the answer label sits 5 points in and is h - 10 high.
    return static_cast<int>(page->instructionTextSizeArray()[number - 1].height + 10);
  }

  std::shared_ptr<Page> page;
};

// Row i has its separator at 48 * i, its label 2 below it and 46 high, and its arrow 12 below; row
// index 4 gives 192, 194 and 204. The scroll view starts at 64 and fills the 568-point screen
// below that.
TEST_F(QuestionsTest, TheTenQuestionsStandInRowsOf48Points) {
  openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->myScrollView()->frame(), ui::Rect(0, 64, 320, 504));
  EXPECT_EQ(page->myScrollView()->contentSize(), ui::Size(320, 650));
  EXPECT_EQ(driver.text(*row(Page::kLabelTag, 0)), "1、高血压有什么危害？");
  EXPECT_EQ(driver.text(*row(Page::kLabelTag, 9)), "10、高血压晚期注意什么？");
  EXPECT_EQ(row(Page::kSeparatorTag, 4)->frame(), ui::Rect(2, 192, 316, 2));
  EXPECT_EQ(row(Page::kLabelTag, 4)->frame(), ui::Rect(15, 194, 320, 46));
  EXPECT_EQ(row(Page::kArrowTag, 4)->frame(), ui::Rect(285, 204, 22, 22));
  EXPECT_EQ(arrow(5), "灰箭头-1@2x.png");
  // Alpha 0 on the answer panel means no answer is open.
  EXPECT_EQ(page->instructionPulseWaveBackground()->alpha(), 0);
  render("questions");
}

TEST_F(QuestionsTest, TappingOneQuestionOpensClosesAndOpensItsAnswer) {
  openPage();
  tapQuestion(2);
  // likeCopy holds the open question's label tag and drops to 0 when that answer closes.
  EXPECT_EQ(page->likeCopy(), Page::kLabelTag + 1);
  EXPECT_EQ(arrow(2), "灰箭头-2@2x.png");
  EXPECT_EQ(page->instructionPulseWaveBackground()->alpha(), 1);
  EXPECT_EQ(page->instructionPulseWaveLabel()->text(), commonQuestions()[1].answer);

  tapQuestion(2);
  EXPECT_EQ(page->likeCopy(), 0);
  EXPECT_EQ(arrow(2), "灰箭头-1@2x.png");
  EXPECT_EQ(page->instructionPulseWaveBackground()->alpha(), 0);
  // Question 3's label is back at 48 * 2 + 2 once no answer is open.
  EXPECT_EQ(row(Page::kLabelTag, 2)->frame(), ui::Rect(15, 98, 320, 46));

  tapQuestion(2);
  EXPECT_EQ(page->likeCopy(), Page::kLabelTag + 1);
  EXPECT_EQ(page->instructionPulseWaveBackground()->alpha(), 1);
}

TEST_F(QuestionsTest, QuestionFiveAfterQuestionThreeMovesOnlyTheRowsBelowFive) {
  openPage();
  tapQuestion(3);
  tapQuestion(5);
  render("questions-answer-5");
  const double h = answerHeight(5);
  // An answer of real height, so the shifted rows below can be told apart from unshifted ones.
  ASSERT_GT(h, 10);
  EXPECT_EQ(page->like(), Page::kLabelTag + 4);
  EXPECT_EQ(page->likeCopy(), Page::kLabelTag + 4);
  EXPECT_EQ(arrow(3), "灰箭头-1@2x.png");
  EXPECT_EQ(arrow(5), "灰箭头-2@2x.png");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(row(Page::kSeparatorTag, i)->frame(), ui::Rect(2, 48 * i, 316, 2)) << i;
    EXPECT_EQ(row(Page::kLabelTag, i)->frame(), ui::Rect(15, 48 * i + 2, 320, 46)) << i;
    EXPECT_EQ(row(Page::kArrowTag, i)->frame(), ui::Rect(285, 48 * i + 12, 22, 22)) << i;
  }
  for (int i = 5; i < 10; ++i) {
    EXPECT_EQ(row(Page::kSeparatorTag, i)->frame(), ui::Rect(15, 48 * i + h, 320, 2)) << i;
    EXPECT_EQ(row(Page::kLabelTag, i)->frame(), ui::Rect(15, 48 * i + 2 + h, 320, 46)) << i;
    EXPECT_EQ(row(Page::kArrowTag, i)->frame(), ui::Rect(285, 48 * i + 12 + h, 22, 22)) << i;
  }
  // The panel starts at 240, right under question 5's label (194 + 46).
  EXPECT_EQ(page->instructionPulseWaveBackground()->frame(), ui::Rect(0, 240, 320, h));
  EXPECT_EQ(page->instructionPulseWaveLabel()->frame(), ui::Rect(15, 5, 290, h - 10));
  // Opening question 5's answer leaves the content size at 650 and nothing scrolls.
  EXPECT_EQ(page->myScrollView()->contentSize(), ui::Size(320, 650));
  EXPECT_EQ(page->myScrollView()->contentOffset().y, 0);
}

// One screen height and one question; scrollHeight is that screen height less the 64 points above
// the scroll view.
struct ScrollCase {
  double screenHeight;
  int question;
  double extra;  // the offset beyond the answer's height; negative: the offset stays 0
  double scrollHeight;
};

// Lets gtest name a failing case by its question and screen.
void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << "question " << c.question << " on a screen " << c.screenHeight << " high";
}

class QuestionScrollTest : public QuestionsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(QuestionScrollTest, TheLowestQuestionsScrollTheirAnswerIntoSight) {
  const ScrollCase& c = GetParam();
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = c.screenHeight;
  // Set before openPage, so the page lays itself out for this screen.
  platform::DeviceFacts::set(facts);
  openPage();
  EXPECT_EQ(page->myScrollView()->frame().height(), c.scrollHeight);
  tapQuestion(c.question);
  // For question 10 on the 480 screen, tapQuestion first moves the offset to 650 - 416 = 234; the
  // page then sets it to the answer height plus 48.
  const double expected = c.extra < 0 ? 0 : answerHeight(c.question) + c.extra;
  EXPECT_EQ(page->myScrollView()->contentOffset().y, expected);
  if (c.question == 10) {
    // 480 = 48 * 10, just under question 10's row.
    EXPECT_EQ(page->instructionPulseWaveBackground()->frame().y(), 480);
  }
}

// On the 480 screen questions 10 and 7 scroll and 6 does not; on the 568 screen 10 and 9 scroll
// and 8 does not.
INSTANTIATE_TEST_SUITE_P(Screens, QuestionScrollTest,
                         ::testing::Values(ScrollCase{480, 10, 48, 416}, ScrollCase{480, 7, 0, 416},
                                           ScrollCase{480, 6, -1, 416}, ScrollCase{568, 10, 0, 504},
                                           ScrollCase{568, 9, 0, 504}, ScrollCase{568, 8, -1, 504}));

}  // namespace
}  // namespace servicepagestest
