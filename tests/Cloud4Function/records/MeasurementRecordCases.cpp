/*
 * Builds the scale (types 2, 3 and 24), glucose (types 4 and 5) and laboratory-value (types 53 to
 * 61) record cases, each pairing phone-side input dictionaries with the capitalised upload records
 * expected from them. A complete reading and its matching record come from one helper pair per
 * kind. Cases then add, drop or retype keys with with and without to show how renames,
 * whole-second times, context fields and note types are expected to come out. The no-account cases
 * name their output file after the device serial instead of 52341.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Array;
using platform::Date;
using platform::Value;

// The last seven keys are the context fields listed in kScaleContext, which the guest case strips;
// noteTS 1434330001.5 is expected as NoteTS 1434330001.
Value scale(const std::string& serial = "SC01") {
  return Value::makeDictionary({{"bmi", 22.4},
                                {"bounceValue", 3.1},
                                {"dci", 1650},
                                {"fatValue", 18.2},
                                {"muscaleValue", 55.0},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"scaleResultSource", 1},
                                {"waterValue", 57.3},
                                {"weightValue", 70.4},
                                {"scaleDataID", "sc-1"},
                                {"scaleModifyDate", Date{1434330000.2}},
                                {"deviceSource", "HS6"},
                                {"deviceID", serial},
                                {"scaleMeasuerDate", Date{1434326400.6}},
                                {"scaleMeasureNote", "morning"},
                                {"visceralFatLevels", 9},
                                {"createDate", Date{1434326000.9}},
                                {"usedUserid", "u-7"},
                                {"mood", 2},
                                {"activity", 1},
                                {"weather", "sunny"},
                                {"weightThanLastTime", -0.4},
                                {"weightToGoal", 2.4},
                                {"noteTS", Date{1434330001.5}}});
}

// Renames worth knowing: bounceValue becomes BoneValue, scaleResultSource becomes MeasureType,
// scaleMeasuerDate becomes MeasureTime, deviceSource becomes MechineType, visceralFatLevels
// becomes VisceraFatLevel, and createDate becomes PhoneCreateTime. changeType must match the case:
// 3 for Scale and 1 where the case sets none.
Value scaleRecord(int changeType, const std::string& serial = "SC01") {
  return Value::makeDictionary({{"BMI", 22.4},
                                {"BoneValue", 3.1},
                                {"DCI", 1650},
                                {"FatValue", 18.2},
                                {"MuscaleValue", 55.0},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"MeasureType", 1},
                                {"WaterValue", 57.3},
                                {"WeightValue", 70.4},
                                {"PhoneDataID", "sc-1"},
                                {"LastChangeTime", 1434330000},
                                {"MechineType", "HS6"},
                                {"MechineDeviceID", serial},
                                {"MeasureTime", 1434326400},
                                {"Note", "morning"},
                                {"ChangeType", changeType},
                                {"VisceraFatLevel", 9},
                                {"PhoneCreateTime", 1434326000},
                                {"UsedUserid", "u-7"},
                                {"Mood", 2},
                                {"Activity", 1},
                                {"Weather", "sunny"},
                                {"WeightThanLastTime", -0.4},
                                {"WeightToGoal", 2.4},
                                {"NoteTS", 1434330001}});
}

// Input names of the scale context; each entry matches the record name at the same position in
// kScaleContextFields. The guest case removes one list from the input and the other from the
// expected record, so the two lists must name the same fields.
const std::vector<std::string_view> kScaleContext = {
    "usedUserid", "mood", "activity", "weather", "weightThanLastTime", "weightToGoal", "noteTS"};
const std::vector<std::string_view> kScaleContextFields = {
    "UsedUserid", "Mood", "Activity", "Weather", "WeightThanLastTime", "WeightToGoal", "NoteTS"};

// MealNote and Effective are capitalised in the input. The lower-case mealNote variant expects the
// record without MealNote, so only the capitalised key is carried over. takeMedicineList is
// expected to stay an array of the same two names.
Value glucose(const std::string& serial = "BG01") {
  return Value::makeDictionary({{"bgResult", 6.1},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"bgDataID", "bg-1"},
                                {"isMedicine", 0},
                                {"bgSports", 1},
                                {"bgSnacks", 0},
                                {"mealPoint", 2},
                                {"bgResultSource", 1},
                                {"bgMeasureDate", Date{1434326400.6}},
                                {"bgMeasureNote", "fasting"},
                                {"bgModifyDate", Date{1434330000.2}},
                                {"deviceSource", "BG5"},
                                {"deviceID", serial},
                                {"createDate", Date{1434326000.9}},
                                {"bottleID", "1234"},
                                {"Effective", 1},
                                {"usedUserid", "u-7"},
                                {"mood", 3},
                                {"activity", 2},
                                {"weather", "rain"},
                                {"random", 0},
                                {"sportNote", "walk"},
                                {"pillNote", "metformin"},
                                {"MealNote", "rice"},
                                {"takeMedicineList", Value::makeArray({"metformin", "insulin"})},
                                {"noteTS", Date{1434330001.5}}});
}

// ChangeType is fixed at 1 because no glucose case sets changeType. The renames include bgResult
// to BGValue, isMedicine to Medication, mealPoint to MTimeType, bgResultSource to MeasureType and
// bottleID to BottleId.
Value glucoseRecord(const std::string& serial = "BG01") {
  return Value::makeDictionary({{"BGValue", 6.1},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"PhoneDataID", "bg-1"},
                                {"Medication", 0},
                                {"Sports", 1},
                                {"Snacks", 0},
                                {"MTimeType", 2},
                                {"MeasureType", 1},
                                {"MeasureTime", 1434326400},
                                {"Note", "fasting"},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"MechineType", "BG5"},
                                {"MechineDeviceID", serial},
                                {"PhoneCreateTime", 1434326000},
                                {"BottleId", "1234"},
                                {"Effective", 1},
                                {"UsedUserid", "u-7"},
                                {"Mood", 3},
                                {"Activity", 2},
                                {"Weather", "rain"},
                                {"Random", 0},
                                {"SportNote", "walk"},
                                {"PillNote", "metformin"},
                                {"MealNote", "rice"},
                                {"TakeMedicineList", Value::makeArray({"metformin", "insulin"})},
                                {"NoteTS", 1434330001}});
}

// One value shared by all five laboratory types. Unlike the other kinds, its keys already use the
// record's names in lower camel case (timeZone, mechineType, phoneDataID), apart from data, which
// becomes DataValue.
Value laboratoryValue() {
  return Value::makeDictionary({{"data", 5.4},
                                {"measurementTime", Date{1434326400.6}},
                                {"lastChangeTime", Date{1434330000.2}},
                                {"phoneDataID", "lab-1"},
                                {"phoneCreateTime", Date{1434326000.9}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timeZone", 8},
                                {"measureType", 0},
                                {"mechineType", "lab"},
                                {"mechineDeviceID", "L1"}});
}

// Integer times are the input Dates cut to whole seconds, and ChangeType is 1.
Value laboratoryRecord() {
  return Value::makeDictionary({{"ChangeType", 1},
                                {"DataValue", 5.4},
                                {"MeasurementTime", 1434326400},
                                {"LastChangeTime", 1434330000},
                                {"PhoneDataID", "lab-1"},
                                {"PhoneCreateTime", 1434326000},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"MeasureType", 0},
                                {"MechineType", "lab"},
                                {"MechineDeviceID", "L1"}});
}

// The file name is "52341_100" followed by the type, so 53 gives 52341_10053Data.plist. Only
// two-digit types yield the five-digit form; type 2 would give 52341_1002Data.plist, which is why
// single-digit cases spell their name out.
RecordCase laboratoryCase(const std::string& name, int type) {
  return {.name = name,
          .type = type,
          .input = Value::makeArray({laboratoryValue()}),
          .expected = Value::makeArray({laboratoryRecord()}),
          .fileName = "52341_100" + std::to_string(type) + "Data.plist"};
}

}  // namespace

std::vector<RecordCase> measurementRecordCases() {
  // A note given as a number (12) is expected as an empty Note, and a noteTS given as text drops
  // NoteTS while ChangeType falls back to 1. With every optional laboratory field removed, only
  // ChangeType, DataValue, MeasurementTime and PhoneDataID remain. A missing lastChangeTime only
  // drops LastChangeTime, while a missing measurementTime, deviceID or Effective gives no expected
  // records. GlucoseWithoutDevice pairs a complete reading with a faulty one in the same input.
  return {
      {.name = "Scale",
       .type = 2,
       .input = Value::makeArray({scale()}),
       .expected = Value::makeArray({scaleRecord(3)}),
       .fileName = "52341_10002Data.plist",
       .changeType = 3},
      {.name = "GuestScaleWithoutContextAndANumberAsNote",
       .type = 24,
       .input = Value::makeArray({with(without(scale(), kScaleContext), {{"scaleMeasureNote", 12}})}),
       .expected = Value::makeArray({with(without(scaleRecord(1), kScaleContextFields), {{"Note", ""}})}),
       .fileName = "52341_10024Data.plist"},
      {.name = "ScaleWithNoteTimeAsText",
       .type = 2,
       .input = Value::makeArray({with(scale(), {{"noteTS", "today"}})}),
       .expected = Value::makeArray({without(scaleRecord(1), {"NoteTS"})}),
       .fileName = "52341_10002Data.plist"},
      {.name = "NoAccountScale",
       .type = 3,
       .input = Value::makeArray({scale("SC77")}),
       .expected = Value::makeArray({scaleRecord(1, "SC77")}),
       .fileName = "SC77_10003Data.plist",
       .door = Door::NoAccount},
      {.name = "Glucose",
       .type = 4,
       .input = Value::makeArray({glucose()}),
       .expected = Value::makeArray({glucoseRecord()}),
       .fileName = "52341_10004Data.plist"},
      {.name = "GlucoseWithMealNoteInLowerCase",
       .type = 4,
       .input = Value::makeArray({with(without(glucose(), {"MealNote"}), {{"mealNote", "rice"}})}),
       .expected = Value::makeArray({without(glucoseRecord(), {"MealNote"})}),
       .fileName = "52341_10004Data.plist"},
      {.name = "NoAccountGlucose",
       .type = 5,
       .input = Value::makeArray({glucose("BG77")}),
       .expected = Value::makeArray({glucoseRecord("BG77")}),
       .fileName = "BG77_10005Data.plist",
       .door = Door::NoAccount},
      {.name = "GlucoseWithoutDevice",
       .type = 4,
       .input = Value::makeArray({glucose(), without(glucose(), {"deviceID"})})},
      {.name = "GlucoseWithoutEffective",
       .type = 4,
       .input = Value::makeArray({without(glucose(), {"Effective"})})},
      laboratoryCase("GlycatedHaemoglobin", 53),
      laboratoryCase("GlucoseToleranceOf55", 55),
      laboratoryCase("GlucoseToleranceOf57", 57),
      laboratoryCase("HighDensityCholesterol", 59),
      laboratoryCase("LowDensityCholesterol", 61),
      {.name = "LaboratoryValueWithOnlyItsRequiredFields",
       .type = 53,
       .input = Value::makeArray(
           {without(laboratoryValue(), {"lastChangeTime", "phoneCreateTime", "lat", "lon", "timeZone",
                                        "measureType", "mechineType", "mechineDeviceID"})}),
       .expected = Value::makeArray({Value::makeDictionary({{"ChangeType", 1},
                                                            {"DataValue", 5.4},
                                                            {"MeasurementTime", 1434326400},
                                                            {"PhoneDataID", "lab-1"}})}),
       .fileName = "52341_10053Data.plist"},
      {.name = "LaboratoryValueWithoutChangeTime",
       .type = 59,
       .input = Value::makeArray({without(laboratoryValue(), {"lastChangeTime"})}),
       .expected = Value::makeArray({without(laboratoryRecord(), {"LastChangeTime"})}),
       .fileName = "52341_10059Data.plist"},
      {.name = "LaboratoryValueWithoutMeasurementTime",
       .type = 61,
       .input = Value::makeArray({without(laboratoryValue(), {"measurementTime"})})},
  };
}

}  // namespace nxtest
