/*
 * Keeps one rule per button in a table indexed by the enum's order; pictures and presses all read
 * from it. A press selects its button when the current value is in selectsFrom. Pressing it again
 * on its own value saves clearedTo and leaves nothing selected.
 */
#include "measure/result/ReadingMarks.h"

#include <algorithm>

namespace {

// selectsFrom lists the current values from which a press saves `value`; clearedTo is saved when
// the button is pressed while already on `value`.
struct MarkRule {
  MarkButton button;
  const char* picture;
  std::vector<std::int64_t> selectsFrom;
  std::int64_t value;
  std::int64_t clearedTo;
};

const MarkRule& rule(MarkButton button) {
  static const std::array<MarkRule, 5> rules = {{
      {MarkButton::Good, "好", {0, 3, 5}, 1, 0},
      {MarkButton::SoSo, "一般", {0, 1, 5}, 3, 0},
      {MarkButton::Bad, "不好", {0, 1, 3}, 5, 0},
      {MarkButton::Yes, "有", {0, -1}, 1, -1},
      {MarkButton::No, "没有", {-1, 1}, 0, -1},
  }};
  // The array must follow MarkButton's declaration order, since the enum's value is the index.
  return rules[static_cast<std::size_t>(button)];
}

}  // namespace

std::string markPicture(MarkButton button, bool selected) {
  return std::string(rule(button).picture) + (selected ? "-2.png" : "-1.png");
}

bool isShownMood(std::optional<std::int64_t> bpMood) {
  const std::int64_t mood = bpMood.value_or(0);
  return mood == 0 || mood == 1 || mood == 3 || mood == 5;
}

std::optional<MarkButton> shownMood(std::optional<std::int64_t> bpMood) {
  switch (bpMood.value_or(0)) {
    case 1:
      return MarkButton::Good;
    case 3:
      return MarkButton::SoSo;
    case 5:
      return MarkButton::Bad;
    default:
      return std::nullopt;
  }
}

std::optional<MarkButton> shownMedicine(std::optional<std::int64_t> takeMedicine) {
  switch (takeMedicine.value_or(0)) {
    case 1:
      return MarkButton::Yes;
    case -1:
      return std::nullopt;
    default:
      return MarkButton::No;
  }
}

// A missing current counts as 0. Good on 3 saves 1 and selects Good; Good on 1 saves 0 and selects
// nothing; Good on 7 saves nothing. No on 0 saves -1.
MarkPress pressMark(MarkButton button, std::optional<std::int64_t> current) {
  const MarkRule& pressed = rule(button);
  const std::int64_t value = current.value_or(0);
  if (std::ranges::find(pressed.selectsFrom, value) != pressed.selectsFrom.end())
    return {pressed.value, button};
  if (value == pressed.value) return {pressed.clearedTo, std::nullopt};
  return {};
}

bool isMoodButton(MarkButton button) {
  return std::ranges::find(kMoodButtons, button) != kMoodButtons.end();
}

const char* markEventKey(MarkButton button) {
  return isMoodButton(button) ? "心情点击" : "服药点击";
}
