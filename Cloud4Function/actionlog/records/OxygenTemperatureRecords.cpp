/*
 * Declares the blood-oxygen and body-temperature record kinds as function-local static field
 * tables, built once and turned into cloud records by buildRecords. Both require position, time
 * zone, device fields and dates, so a local record lacking one of them fails the call. Mood,
 * weather and similar extras are optional.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;
// Shorthand for the presence that lets a field be left out.
constexpr auto kOptional = RecordField::Presence::Optional;

}  // namespace

// The oximeter's activity is required and read from "boActivity"; its pulse wave comes in two-byte samples.
const RecordKind& RecordKinds::bloodOxygen() {
  // Wave is always present: a list that is empty when "boWave" holds fewer than two bytes, with an
  // odd last byte dropped.
  static const RecordKind kind{{
      F::copied("PhoneDataID", "boDataID"),
      F::copied("Activity", "boActivity"),
      F::derived("Wave", derive::signedPairTexts("boWave")),
      F::copied("PR", "boPR"),
      F::copied("Result", "boResult"),
      F::copied("FlowRate", "boFlowRate"),
      F::copied("ResultSource", "boResultSource"),
      F::noteText("Note", "measureNote"),
      F::date("MeasureTime", "boMeasureDate"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timeZone"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "boModifyDate"),
      F::copied("MechineDeviceID", "deviceID"),
      F::copied("MechineType", "deviceSource"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("UsedUserid", "usedUserid", kOptional),
      F::copied("Mood", "mood", kOptional),
      F::copied("Weather", "weather", kOptional),
      F::copied("PI", "pi", kOptional),
      F::date("NoteTS", "noteTS", kOptional),
  }};
  return kind;
}

// The thermometer's note goes under "MeasureNote".
const RecordKind& RecordKinds::bodyTemperature() {
  // SectionID and ResultSource are required, while Activity here is optional and read from
  // "activity".
  static const RecordKind kind{{
      F::copied("PhoneDataID", "dataID"),
      F::copied("Result", "result"),
      F::copied("SectionID", "sectionID"),
      F::copied("ResultSource", "resultSource"),
      F::noteText("MeasureNote", "measureNote"),
      F::date("MeasureTime", "measureDate"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timeZone"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "modifyDate"),
      F::copied("MechineDeviceID", "deviceID"),
      F::copied("MechineType", "deviceSource"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("Mood", "mood", kOptional),
      F::copied("Activity", "activity", kOptional),
      F::copied("Weather", "weather", kOptional),
  }};
  return kind;
}
