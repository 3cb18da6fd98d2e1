/*
 * Describes the blood-pressure record as a RecordKind and builds cloud records from local readings
 * with it. The table is built once, on the first call to bloodPressure. Every later call shares
 * it, including each call of addBPActionLogWithData.
 */
#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

const RecordKind& RecordKinds::bloodPressure() {
  using F = RecordField;
  constexpr auto kOptional = RecordField::Presence::Optional;
  static const RecordKind kind{{
      F::copied("BPL", "wHO"),
      F::copied("HP", "sys"),
      F::copied("HR", "pulse"),
      F::copied("IsArr", "isIHB"),
      F::copied("LP", "dia"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::copied("PhoneDataID", "bpDataID"),
      F::derived("WL", derive::signedByteTexts("wave")),
      F::copied("MeasureType", "bpResultSource"),
      F::date("MeasureTime", "bpMeasureDate"),
      F::noteText("Note", "bpMeasureNote"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "bpModifyDate"),
      F::copied("MechineType", "deviceSource"),
      F::copied("MechineDeviceID", "deviceID"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("UsedUserid", "usedUserid", kOptional),
      F::copied("Mood", "mood", kOptional),
      F::copied("TakePill", "takeMedicine", kOptional),
      F::copied("Activity", "activity", kOptional),
      F::copied("Weather", "weather", kOptional),
      F::copied("SmallGroupID", "smallGroupID", kOptional),
      F::copied("BigGroupID", "bigGroupID", kOptional),
      F::date("NoteTS", "noteTS", kOptional),
  }};
  return kind;
}

std::optional<platform::Array> Cloud4GenerateLogClass::addBPActionLogWithData(const platform::Array& data,
                                                                              int dataChangeType) const {
  // Each element of data becomes a record under this kind, marked with dataChangeType.
  // buildRecords decides what an element that does not fit yields.
  return buildRecords(data, dataChangeType, RecordKinds::bloodPressure());
}
