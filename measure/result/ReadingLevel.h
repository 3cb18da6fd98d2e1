#pragma once
// What the screens say about each blood-pressure level (1 most severe to 6 optimal): its text, picture and
// colour, the doctor card's sentence, the interpretation service's word and the voice clip. The pictures run
// the other way from the levels: level 1 shows "6-6.png", level 6 "6-1.png".

#include <cstdint>
#include <optional>

#include "platform/ui/graphics/Color.h"

struct ReadingLevel {
  int level;
  const char* text;     // "理想血压"
  const char* picture;  // "6-1.png"
  ui::Color colour;
  const char* doctorText;   // "本次测量血压为理想血压"
  const char* serviceWord;  // "理想"
  const char* voiceClip;    // "lixiangxueya"
};

// The facts of a level 1 to 6; nullptr for any other value.
const ReadingLevel* readingLevel(std::optional<std::int64_t> wHO);
// A level outside 1 to 6 (or none) is shown as level 5, "正常血压".
const ReadingLevel& shownReadingLevel(std::optional<std::int64_t> wHO);
