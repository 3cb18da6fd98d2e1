/*
 * Turns one stored blood-pressure reading into the fields of a list row. commonRow fills the time,
 * the mood icon and the medicine flag that both row kinds share. bloodPressureRow or pulseRow then
 * adds the leading icon, the value and the unit. Every missing value falls back to zero, or to a
 * default date, so a row is always fully filled.
 */
#include "BPHistory/lists/ReadingRowCard.h"

#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "store/model/BPMeasureResult.h"

namespace lists {

namespace {

// Only a takeMedicine value of exactly 1 shows the medicine icon; 0, an absent value and any other
// number hide it.
constexpr std::int64_t kMedicineTaken = 1;

ReadingRowCard commonRow(const BPMeasureResult& reading) {
  ReadingRowCard row;
  row.time = NXCommDateClass::getHHMMStringforclock(reading.bpMeasureDate().value_or(platform::Date{}));
  row.moodIcon = moodIcon(reading.bpMood());
  row.medicineShown = reading.takeMedicine() == kMedicineTaken;
  return row;
}

std::string whole(const std::optional<std::int64_t>& value) {
  return std::to_string(value.value_or(0));
}

std::string inKPa(const std::optional<std::int64_t>& mmHg) {
  return NXCommUnitClass::translateBPValue(static_cast<float>(mmHg.value_or(0)));
}

}  // namespace

std::string levelIcon(std::optional<std::int64_t> level) {
  // An absent level counts as 0 and gets the default icon, as do 5 and every code outside 1 to 6.
  switch (level.value_or(0)) {
    case 1:
      return "666.png";
    case 2:
      return "555.png";
    case 3:
      return "444.png";
    case 4:
      return "333.png";
    case 6:
      return "111.png";
    default:
      return "222.png";
  }
}

std::optional<std::string> moodIcon(std::optional<std::int64_t> mood) {
  // An absent mood counts as 0 and hides the icon; every mood other than 0, 1 and 5 gets 一般.png.
  switch (mood.value_or(0)) {
    case 0:
      return std::nullopt;
    case 1:
      return "好.png";
    case 5:
      return "不好.png";
    default:
      return "一般.png";
  }
}

ReadingRowCard bloodPressureRow(const BPMeasureResult& reading, const std::optional<std::string>& unit) {
  ReadingRowCard row = commonRow(reading);
  row.leadingIcon = levelIcon(reading.wHO());
  // Comparing an empty optional with a string gives false, so an absent unit shows kPa just like
  // any unit other than "mmHg".
  if (unit == "mmHg") {
    row.unit = "mmHg";
    row.value = whole(reading.sys()) + "/" + whole(reading.dia());
  } else {
    row.unit = "kPa";
    row.value = inKPa(reading.sys()) + "/" + inKPa(reading.dia());
  }
  return row;
}

ReadingRowCard pulseRow(const BPMeasureResult& reading) {
  ReadingRowCard row = commonRow(reading);
  row.leadingIcon = "心@2x.png";
  row.unit = "次/分钟";
  row.value = whole(reading.pulse());
  return row;
}

}  // namespace lists
