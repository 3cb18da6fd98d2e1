/*
 * Builds the medicine-taken (type 9) and insulin (type 10) record cases, each pairing a phone-side
 * input array with the upload records expected from it. One builder per kind gives a complete
 * item, and cases vary it with with and without to cover a missing note, a date given as text and
 * a lower-case medicine key. The cases that give only an input expect no records.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Date;
using platform::Value;

// pillID is expected as SourceID and pillRecordNumber as Quantity; times are cut to whole seconds.
Value medicineTaken() {
  return Value::makeDictionary({{"pillRecordID", "pr-1"},
                                {"pillModifyDate", Date{1434330000.2}},
                                {"pillRecordName", "metformin"},
                                {"pillRecordNumber", 2},
                                {"pillRecordDate", Date{1434326400.6}},
                                {"pillRecordNote", "after breakfast"},
                                {"pillID", "pill-4"},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"createDate", Date{1434326000.9}}});
}

// note is a parameter because the second MedicineTaken input lacks pillRecordNote and is expected
// with an empty Note.
Value medicineTakenRecord(const char* note) {
  return Value::makeDictionary({{"PhoneDataID", "pr-1"},
                                {"LastChangeTime", 1434330000},
                                {"ChangeType", 1},
                                {"Name", "metformin"},
                                {"Quantity", 2},
                                {"MeasureTime", 1434326400},
                                {"Note", note},
                                {"SourceID", "pill-4"},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"PhoneCreateTime", 1434326000}});
}

// insulinNote is a number (7) and is expected as an empty Note. Both InjectionSpeed and
// injectionSpeed are 9, yet the record expects InjectionSpeed 1, so neither spelling reaches the
// output. Medicine is capitalised, and the lower-case variant gives no expected records.
Value insulinInjected() {
  return Value::makeDictionary({{"insulinID", "in-1"},
                                {"insulinModifyDate", Date{1434330000.2}},
                                {"insulinName", "glargine"},
                                {"insulinNumber", 12},
                                {"inputDate", Date{1434326400.6}},
                                {"insulinNote", 7},
                                {"mealPoint", 1},
                                {"Medicine", "long acting"},
                                {"InjectionSpeed", 9},
                                {"injectionSpeed", 9},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"createDate", Date{1434326000.9}}});
}

}  // namespace

std::vector<RecordCase> medicineRecordCases() {
  // A pillRecordDate given as the text "2015-06-15" instead of a Date, and a medicine key in lower
  // case, each leave their case without expected records.
  return {
      {.name = "MedicineTaken",
       .type = 9,
       .input = Value::makeArray({medicineTaken(), without(medicineTaken(), {"pillRecordNote"})}),
       .expected = Value::makeArray({medicineTakenRecord("after breakfast"), medicineTakenRecord("")}),
       .fileName = "52341_10009Data.plist"},
      {.name = "MedicineTakenOnADateGivenAsText",
       .type = 9,
       .input = Value::makeArray({with(medicineTaken(), {{"pillRecordDate", "2015-06-15"}})})},
      {.name = "InsulinAlwaysInjectedAtSpeed1",
       .type = 10,
       .input = Value::makeArray({insulinInjected()}),
       .expected = Value::makeArray({Value::makeDictionary({{"PhoneDataID", "in-1"},
                                                            {"LastChangeTime", 1434330000},
                                                            {"ChangeType", 1},
                                                            {"Name", "glargine"},
                                                            {"Number", 12},
                                                            {"MeasureTime", 1434326400},
                                                            {"Note", ""},
                                                            {"MTimeType", 1},
                                                            {"Medicine", "long acting"},
                                                            {"InjectionSpeed", 1},
                                                            {"Lat", 31.2},
                                                            {"Lon", 121.5},
                                                            {"TimeZone", 8},
                                                            {"PhoneCreateTime", 1434326000}})}),
       .fileName = "52341_10010Data.plist"},
      {.name = "InsulinWithMedicineInLowerCase",
       .type = 10,
       .input =
           Value::makeArray({with(without(insulinInjected(), {"Medicine"}), {{"medicine", "long acting"}})})},
  };
}

}  // namespace nxtest
