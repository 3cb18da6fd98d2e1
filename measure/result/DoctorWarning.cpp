/*
 * Builds the doctor-service request from the user and a reading, reads the reply's level, and
 * fills the doctor card from the reply's "BPData" list. That list's first entry becomes the card's
 * current value and the next three its rows. Pressures are shown in the unit getBPUnit returns at
 * call time. The button frame is recomputed for each width of the slide-in.
 */
#include "measure/result/DoctorWarning.h"

#include <cstdint>

#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "measure/result/ReadingLevel.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/User.h"

namespace {

constexpr char kUpArrow[] = "up@2x.png";
constexpr char kDownArrow[] = "down@2x.png";

// "%@" of a value as it stands.
std::string objectText(const platform::Value& value) {
  // Gives "(null)" for a null value, the plain text for strings and numbers, and the description
  // for anything else.
  return value.isNull()                         ? "(null)"
         : value.isString() || value.isNumber() ? value.stringValue()
                                                : value.description();
}

// "HP/LP" and its unit in the chosen unit.
std::pair<std::string, std::string> valueAndUnit(const platform::Value& entry) {
  const platform::Value& high = entry["HP"];
  const platform::Value& low = entry["LP"];
  // Any unit other than "mmHg" is shown as kPa: each side is first turned into text, then into a
  // float for translateBPValue.
  if (NXCommUnitClass::getBPUnit() == "mmHg") return {objectText(high) + "/" + objectText(low), "mmHg"};
  auto kiloPascal = [](const platform::Value& value) {
    return NXCommUnitClass::translateBPValue(platform::Value(objectText(value)).floatValue());
  };
  return {kiloPascal(high) + "/" + kiloPascal(low), "KPa"};
}

std::string measuredText(const platform::Value& entry) {
  const auto seconds = static_cast<std::int32_t>(entry["MeasureTime"].integerValue());
  return NXCommDateClass::getMMDDHHmmString(platform::Date{static_cast<double>(seconds)});
}

}  // namespace

platform::Value doctorWarningRequest(const std::shared_ptr<User>& user, const BPMeasureResult& reading) {
  platform::Value request = platform::Value::makeDictionary();
  // The number is sent as text and always comes from `user`, whoever the reading belongs to.
  if (user && user->cloudSerialNumber()) request.set("UserID", std::to_string(*user->cloudSerialNumber()));
  request.set("AppVer", kDoctorAppVersion);
  if (reading.sys()) request.set("HP", *reading.sys());
  if (reading.dia()) request.set("LP", *reading.dia());
  if (reading.wHO()) request.set("Level", *reading.wHO());
  if (reading.bpMeasureDate())
    request.set("MeasureTS", static_cast<std::int64_t>(reading.bpMeasureDate()->secondsSince1970));
  if (reading.bpDataID()) request.set("BPDataID", *reading.bpDataID());
  return request;
}

std::int64_t doctorWarningLevel(const platform::Value& reply) {
  return reply["WaringLevel"].integerValue();
}

DoctorCard doctorCardFor(const platform::Value& reply, std::optional<std::int64_t> shownLevel) {
  DoctorCard card;
  const ReadingLevel* level = readingLevel(shownLevel);
  // The band falls back to level 5's colour, while levelText stays empty for a level outside 1 to
  // 6.
  card.band = shownReadingLevel(shownLevel).colour;
  if (level) card.levelText = level->doctorText;

  const platform::Value& readings = reply["BPData"];
  const std::size_t n = readings.isArray() ? readings.size() : 0;
  if (n > 0) std::tie(card.currentValue, card.currentUnit) = valueAndUnit(readings[0]);
  // Row i shows readings[i], and its arrow compares that entry's HP with the next, older entry, so
  // it needs i + 2 entries. With 3 entries, row 1 gets value and arrow, row 2 a value only, and
  // row 3 keeps "--". Equal HP gives no arrow.
  for (std::size_t i = 1; i <= card.rows.size(); ++i) {
    DoctorCardRow& row = card.rows[i - 1];
    if (n < i + 1) continue;
    std::tie(row.value, row.unit) = valueAndUnit(readings[i]);
    row.time = measuredText(readings[i]);
    if (n < i + 2) continue;
    const std::int64_t newer = readings[i]["HP"].integerValue();
    const std::int64_t older = readings[i + 1]["HP"].integerValue();
    if (newer > older) row.arrow = kUpArrow;
    if (newer < older) row.arrow = kDownArrow;
  }
  card.warningText = reply["WaringText"].stringValue();
  return card;
}

ui::Rect doctorButtonFrameAt(double width) {
  if (width >= kDoctorSlideWidth) return kDoctorButtonFinalFrame;
  // The right edge stays at 320 while sliding. For example, width 30 gives {290, 98, 30, 30}; only
  // the final frame is 36 high.
  return {320 - width, 98, width, 30};
}
