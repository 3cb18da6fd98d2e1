/*
 * Keeps the six level entries in one static table indexed by level minus one. readingLevel guards
 * the range 1 to 6, and shownReadingLevel substitutes level 5 for anything outside it.
 */
#include "measure/result/ReadingLevel.h"

#include <array>

namespace {

constexpr int kShownWhenUnknown = 5;

const std::array<ReadingLevel, 6>& levels() {
  // Entries must stay in level order, because lookups index the table by level minus one.
  static const std::array<ReadingLevel, 6> table = {{
      {1, "重度高血压", "6-6.png", ui::Color::rgb(220, 65, 71), "本次测量血压为重度高血压", "重度",
       "zhongdu2gaoxueya"},
      {2, "中度高血压", "6-5.png", ui::Color::rgb(233, 124, 70), "本次测量血压为中度高血压", "中度",
       "zhongdugaoxueya"},
      {3, "轻度高血压", "6-4.png", ui::Color::rgb(243, 187, 78), "本次测量血压为轻度高血压", "轻度",
       "qingdugaoxueya"},
      {4, "正常偏高血压", "6-3.png", ui::Color::rgb(201, 215, 94), "本次测量血压为正常偏高血压", "正常偏高",
       "zhengchangpiangaoxueya"},
      {5, "正常血压", "6-2.png", ui::Color::rgb(135, 194, 93), "本次测量血压为正常血压", "正常",
       "zhengchangxueya"},
      {6, "理想血压", "6-1.png", ui::Color::rgb(76, 136, 98), "本次测量血压为理想血压", "理想",
       "lixiangxueya"},
  }};
  return table;
}

}  // namespace

const ReadingLevel* readingLevel(std::optional<std::int64_t> wHO) {
  if (!wHO || *wHO < 1 || *wHO > 6) return nullptr;
  // For example, level 3 gives index 2, "轻度高血压".
  return &levels()[static_cast<std::size_t>(*wHO - 1)];
}

const ReadingLevel& shownReadingLevel(std::optional<std::int64_t> wHO) {
  const ReadingLevel* level = readingLevel(wHO);
  // kShownWhenUnknown - 1 is index 4, the level 5 entry.
  return level ? *level : levels()[kShownWhenUnknown - 1];
}
