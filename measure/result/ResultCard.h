#pragma once
// What the result screen shows of a reading: the pressures in the chosen unit (whole mmHg, or kPa with one
// decimal for any other unit, none included), the pulse as a whole number and the level; and where its cards
// stand for an interpretation text of height h.

#include <optional>
#include <string>

#include "measure/result/ReadingLevel.h"
#include "platform/ui/geometry/Geometry.h"

class BPMeasureResult;

struct ResultValues {
  std::string systolic;
  std::string diastolic;
  std::string unit;  // "mmHg" or "kPa"
  std::string pulse;
  const ReadingLevel* level = nullptr;
};

// In the unit "BPUnit" chooses now.
ResultValues resultValuesFor(const BPMeasureResult& reading);

struct ResultLayout {
  ui::Rect levelCard;
  ui::Rect note;
  ui::Rect resultCard;
  ui::Rect moodCard;
  ui::Rect medicineCard;
  ui::Rect noteLine;
  ui::Size content;
};

// The normal layout (every opening but the guest's).
ResultLayout normalResultLayout(double noteHeight);

inline constexpr ui::Rect kResultScrollFrame{0, 0, 320, 568};
inline constexpr ui::Rect kResultScrollFrameShort{0, 0, 320, 480};
inline constexpr ui::Rect kGuestLevelCardFrame{0, 0, 320, 80};
inline constexpr ui::Rect kGuestCardFrame{0, 80, 320, 424};
inline constexpr ui::Size kGuestContentSize{320, 504};
