/*
 * Pure geometry for the question rows. Each row is 48 points tall (a 2-point separator plus a
 * 46-point label) and rows stack from y 0. An open answer adds its height to every later row.
 */
#include "content/questions/QuestionRows.h"

namespace {

constexpr double kSeparatorHeight = 2;
constexpr double kLabelX = 15;
constexpr double kLabelHeight = 46;
constexpr double kArrowX = 285;
constexpr double kArrowTop = 12;
constexpr double kArrowSide = 22;
constexpr double kAnswerInset = 15;
constexpr double kAnswerPadding = 5;
constexpr int kLastQuestion = 9;

}  // namespace

// Index 3 on a 320-point screen gives separator (2, 144, 316, 2), label (15, 146, 320, 46) and
// arrow (285, 156, 22, 22).
QuestionRowFrames questionRowAtOpening(int index, double width) {
  const double top = kQuestionRowHeight * index;
  return {{2, top, width - 4, kSeparatorHeight},
          {kLabelX, top + kSeparatorHeight, width, kLabelHeight},
          {kArrowX, top + kArrowTop, kArrowSide, kArrowSide}};
}

QuestionRowFrames questionRowBelowAnswer(const QuestionRowFrames& opening, double answerHeight,
                                         double width) {
  return {{kLabelX, opening.separator.y() + answerHeight, width, kSeparatorHeight},
          {kLabelX, opening.label.y() + answerHeight, width, kLabelHeight},
          {kArrowX, opening.arrow.y() + answerHeight, kArrowSide, kArrowSide}};
}

ui::Rect answerPanelFrame(const QuestionRowFrames& nextOrLast, bool last, double answerHeight, double width) {
  // When not last, the panel starts at the next row's separator top. When last, it starts at row
  // 9's separator plus 48: 432 + 48 = 480.
  const double top =
      last ? nextOrLast.separator.y() + kLabelHeight + kSeparatorHeight : nextOrLast.separator.y();
  return {0, top, width, answerHeight};
}

ui::Rect answerLabelFrame(double answerHeight, double width) {
  return {kAnswerInset, kAnswerPadding, width - 2 * kAnswerInset, answerHeight - 2 * kAnswerPadding};
}

// On short phones, index 9 scrolls by the answer plus one row and indexes 6 to 8 by the answer
// alone; taller screens scroll only for 8 and 9.
std::optional<double> answerScrollOffset(int index, double answerHeight, bool shortPhone) {
  if (shortPhone) {
    if (index == kLastQuestion) return answerHeight + kQuestionRowHeight;
    if (index >= 6) return answerHeight;
    return std::nullopt;
  }
  if (index >= 8) return answerHeight;
  return std::nullopt;
}
