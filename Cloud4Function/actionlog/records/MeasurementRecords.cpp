/*
 * Declares the scale, blood-glucose and laboratory-value record kinds as full field tables. Each
 * table is a function-local static built once, on its first call, and buildRecords makes one cloud
 * record from each local record. A kOptional field leaves its cloud key out when the local value
 * is null or not a date. Any other missing field fails the whole call under the default
 * FailsTheCall rule. Note fields always appear, as the local text or "".
 */
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;
// Shorthand for the presence that lets a field be absent from the record.
constexpr auto kOptional = RecordField::Presence::Optional;

}  // namespace

// Local keys spelled as the scale's store spells them ("bounceValue", "muscaleValue", "scaleMeasuerDate").
const RecordKind& RecordKinds::scaleMeasurement() {
  // Besides the ids and times, every body value, the position, time zone, measure type and both
  // device fields are required. A local record lacking any one of them fails the call.
  static const RecordKind kind{{
      F::copied("BMI", "bmi"),
      F::copied("BoneValue", "bounceValue"),
      F::copied("DCI", "dci"),
      F::copied("FatValue", "fatValue"),
      F::copied("MuscaleValue", "muscaleValue"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::copied("MeasureType", "scaleResultSource"),
      F::copied("WaterValue", "waterValue"),
      F::copied("WeightValue", "weightValue"),
      F::copied("PhoneDataID", "scaleDataID"),
      F::date("LastChangeTime", "scaleModifyDate"),
      F::copied("MechineType", "deviceSource"),
      F::copied("MechineDeviceID", "deviceID"),
      F::date("MeasureTime", "scaleMeasuerDate"),
      F::noteText("Note", "scaleMeasureNote"),
      F::changeType("ChangeType"),
      F::copied("VisceraFatLevel", "visceralFatLevels"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("UsedUserid", "usedUserid", kOptional),
      F::copied("Mood", "mood", kOptional),
      F::copied("Activity", "activity", kOptional),
      F::copied("Weather", "weather", kOptional),
      F::copied("WeightThanLastTime", "weightThanLastTime", kOptional),
      F::copied("WeightToGoal", "weightToGoal", kOptional),
      F::date("NoteTS", "noteTS", kOptional),
  }};
  return kind;
}

// "Effective" and "MealNote" are local keys with a capital first letter.
const RecordKind& RecordKinds::glucoseMeasurement() {
  // BottleId and Effective are required. The extras from UsedUserid through NoteTS are optional.
  static const RecordKind kind{{
      F::copied("BGValue", "bgResult"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::copied("PhoneDataID", "bgDataID"),
      F::copied("Medication", "isMedicine"),
      F::copied("Sports", "bgSports"),
      F::copied("Snacks", "bgSnacks"),
      F::copied("MTimeType", "mealPoint"),
      F::copied("MeasureType", "bgResultSource"),
      F::date("MeasureTime", "bgMeasureDate"),
      F::noteText("Note", "bgMeasureNote"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "bgModifyDate"),
      F::copied("MechineType", "deviceSource"),
      F::copied("MechineDeviceID", "deviceID"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("BottleId", "bottleID"),
      F::copied("Effective", "Effective"),
      F::copied("UsedUserid", "usedUserid", kOptional),
      F::copied("Mood", "mood", kOptional),
      F::copied("Activity", "activity", kOptional),
      F::copied("Weather", "weather", kOptional),
      F::copied("Random", "random", kOptional),
      F::copied("SportNote", "sportNote", kOptional),
      F::copied("PillNote", "pillNote", kOptional),
      F::copied("MealNote", "MealNote", kOptional),
      F::copied("TakeMedicineList", "takeMedicineList", kOptional),
      F::date("NoteTS", "noteTS", kOptional),
  }};
  return kind;
}

const RecordKind& RecordKinds::laboratoryValue() {
  // Only ChangeType, DataValue, MeasurementTime and PhoneDataID are required. Unlike the other two
  // tables here, this one reads "timeZone", and its change and create dates are optional.
  static const RecordKind kind{{
      F::changeType("ChangeType"),
      F::copied("DataValue", "data"),
      F::date("MeasurementTime", "measurementTime"),
      F::date("LastChangeTime", "lastChangeTime", kOptional),
      F::copied("PhoneDataID", "phoneDataID"),
      F::date("PhoneCreateTime", "phoneCreateTime", kOptional),
      F::copied("Lat", "lat", kOptional),
      F::copied("Lon", "lon", kOptional),
      F::copied("TimeZone", "timeZone", kOptional),
      F::copied("MeasureType", "measureType", kOptional),
      F::copied("MechineType", "mechineType", kOptional),
      F::copied("MechineDeviceID", "mechineDeviceID", kOptional),
  }};
  return kind;
}
