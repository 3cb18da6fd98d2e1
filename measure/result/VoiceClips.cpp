/*
 * Names the clips for reading a result aloud, in the unit getBPUnit returns at call time. A
 * missing value reads as 0.
 */
#include "measure/result/VoiceClips.h"

#include "common/units/NXCommUnitClass.h"
#include "common/units/PrintfText.h"
#include "measure/result/ReadingLevel.h"
#include "store/model/BPMeasureResult.h"

namespace {

// The value as a single-precision float, as the clip names were made.
float asFloat(const std::optional<std::int64_t>& value) {
  return static_cast<float>(value.value_or(0));
}

std::string pressureClip(const std::optional<std::int64_t>& mmHg, bool showsMmHg) {
  if (showsMmHg) return printfText("BP%.0f", static_cast<double>(asFloat(mmHg)));
  // Dividing by 7.5 turns mmHg into kPa, multiplying by 10 gives tenths, and %.0f rounds. For
  // example, 135 becomes 18.0, then 180, giving "KP180".
  return printfText("KP%.0f", static_cast<double>(asFloat(mmHg) / 7.5f * 10));
}

}  // namespace

std::vector<std::string> readOutClips(const BPMeasureResult& reading) {
  const bool showsMmHg = NXCommUnitClass::getBPUnit() == "mmHg";
  return {"celiangjieguo",
          "HighBP",
          pressureClip(reading.sys(), showsMmHg),
          "LowBP",
          pressureClip(reading.dia(), showsMmHg),
          printfText("HR%.0f", static_cast<double>(asFloat(reading.pulse()))),
          "zonghepingjia",
          shownReadingLevel(reading.wHO()).voiceClip};
}
