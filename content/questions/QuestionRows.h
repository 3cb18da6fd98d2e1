#pragma once
// Where the rows of the question-and-answer page stand: each question's separator, label and arrow at
// opening, where an open answer's panel goes, where the rows below it move, and how far the page scrolls.

#include <optional>

#include "platform/ui/geometry/Geometry.h"

inline constexpr double kQuestionRowHeight = 48;

struct QuestionRowFrames {
  ui::Rect separator;
  ui::Rect label;
  ui::Rect arrow;
};

// Row `index` (0 to 9) at opening, on a screen `width` points wide.
QuestionRowFrames questionRowAtOpening(int index, double width);
// A row pushed down by an open answer of height `answerHeight`: its separator now starts at x 15 and runs
// the full width.
QuestionRowFrames questionRowBelowAnswer(const QuestionRowFrames& opening, double answerHeight, double width);
// The answer's panel: from the next row's separator down, or below the last row (`last`, with that row's
// frames).
ui::Rect answerPanelFrame(const QuestionRowFrames& nextOrLast, bool last, double answerHeight, double width);
// The answer's text inside its panel.
ui::Rect answerLabelFrame(double answerHeight, double width);
// The scroll offset an opened answer sets, so the lowest questions' answers come into sight; none leaves it.
std::optional<double> answerScrollOffset(int index, double answerHeight, bool shortPhone);
