/*
 * Field tables that turn the previous cloud generation's diary records into cloud records. The
 * diary records cover food, sport, weight plans, insulin, and custom and favourite foods and
 * sports. Each kind joins a shared frame (identifier, change type, change time, phone time zone)
 * with its own copied fields and derived times. Each table is built once, on its first call, and
 * returned by reference. Kinds that keep no place send fixed 0 coordinates, and every kind leaves
 * out an older record that fails its tests.
 */
#include "Cloud4Function/actionlog/conversion/OlderRecordKinds.h"
#include "Cloud4Function/actionlog/conversion/OlderRecordValues.h"

namespace {

using F = RecordField;
using olderValue::joined;
using olderValue::Time;
// Marks a field that the older record may lack without that failing the record.
constexpr auto kOptional = RecordField::Presence::Optional;
// Every kind here uses this, so a failing older record is dropped rather than queued incomplete.
constexpr auto kLeftOut = IncompleteRecord::IsLeftOut;

// Every diary record: its identifier, change and the phone's zone (the older records keep none).
std::vector<RecordField> diaryFrame(RecordField lastChangeTime = F::copied("LastChangeTime", "TS")) {
  // The change time is copied from "TS" untested unless a caller passes its own field, as the
  // insulin kind does to add a test.
  return {
      F::copied("PhoneDataID", "DataID"),
      F::copied("ChangeType", "ChangeType", kOptional),
      std::move(lastChangeTime),
      F::derived("TimeZone", olderValue::phoneTimeZone()),
  };
}

// The records kept without a place are sent at 0, 0.
std::vector<RecordField> noPlace() {
  return {F::fixed("Lat", 0), F::fixed("Lon", 0)};
}

// The field reads 0 when the time is missing or unreadable, so it never drops a record; the sport
// kind, built only from these, has no time test.
RecordField zeroWhenUnreadable(const char* cloudKey, const char* olderKey) {
  return F::derived(cloudKey, olderValue::dateText(olderKey, Time::ZeroWhenUnreadable));
}

// The AtLeastOne rule on the older "CreateTime" is the one time test of most diary kinds.
RecordField createdAtLeastOne() {
  return F::derived("PhoneCreateTime", olderValue::dateText("CreateTime", Time::AtLeastOne));
}

// A start time that also stands as the end (the older sport records keep no end).
std::vector<RecordField> lastStartAndEnd() {
  // Both fields read the older "LastStartTime", so a record's end always equals its start.
  return {zeroWhenUnreadable("LastStartTime", "LastStartTime"),
          zeroWhenUnreadable("LastEndTime", "LastStartTime")};
}

}  // namespace

const RecordKind& OlderRecordKinds::foodEaten() {
  // Unlike the kinds built with noPlace, food eaten copies its own "Lat" and "Lon"; its creation
  // time carries the test, while the eating time reads 0 when unreadable.
  static const RecordKind kind{
      joined({diaryFrame(),
              copiedUnderTheirKeys({"FoodKind", "FoodName", "AmountFood", "UnitCalore", "UnitCarbohydrates",
                                    "SourceKind", "SourceID", "Lat", "Lon"}),
              {createdAtLeastOne(), zeroWhenUnreadable("EatingTime", "EatingTime")}}),
      kLeftOut};
  return kind;
}

// The one diary record without any time test.
const RecordKind& OlderRecordKinds::sportDone() {
  // Start, end and creation times all use the zero rule, so no time can drop a sport record.
  static const RecordKind kind{
      joined({diaryFrame(),
              copiedUnderTheirKeys({"SportName", "UnitCalore", "SourceKind", "SourceID", "Lat", "Lon"}),
              {
                  zeroWhenUnreadable("SportStartTime", "SportStartTime"),
                  zeroWhenUnreadable("SportEndTime", "SportEndTime"),
                  zeroWhenUnreadable("PhoneCreateTime", "CreateTime"),
              }}),
      kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::weightPlan() {
  // The older plan keeps no creation time, so "PhoneCreateTime" repeats the start time; the plan
  // name may be absent.
  static const RecordKind kind{joined({diaryFrame(),
                                       copiedUnderTheirKeys({"StartWeight", "TargetWeight"}),
                                       noPlace(),
                                       {
                                           F::copied("PlanName", "PlanName", kOptional),
                                           zeroWhenUnreadable("StartTime", "StartTime"),
                                           zeroWhenUnreadable("EndTime", "EndTime"),
                                           zeroWhenUnreadable("PhoneCreateTime", "StartTime"),
                                       }}),
                               kLeftOut};
  return kind;
}

// Its one test is on the change time, a number of at least 1; the injection time is not tested.
const RecordKind& OlderRecordKinds::insulinInjected() {
  // Both the cloud "MeasureTime" and "PhoneCreateTime" come from the older "Date", under the zero
  // rule.
  static const RecordKind kind{
      joined({diaryFrame(F::copied("LastChangeTime", "TS").when(olderValue::numberAtLeastOne)),
              copiedUnderTheirKeys({"Name", "Number", "MTimeType"}),
              noPlace(),
              {
                  zeroWhenUnreadable("MeasureTime", "Date"),
                  zeroWhenUnreadable("PhoneCreateTime", "Date"),
                  F::copied("Note", "Note", kOptional),
                  F::derived("Medicine", olderValue::copiedOrZero("Medicine")),
                  F::copied("InjectionSpeed", "InjectionSpeed", kOptional),
              }}),
      kLeftOut};
  return kind;
}

// Carries the food's name, amount and units; the creation time is its tested field.
const RecordKind& OlderRecordKinds::customFood() {
  static const RecordKind kind{
      joined({diaryFrame(),
              copiedUnderTheirKeys({"FoodName", "AmountFood", "UnitCalore", "UnitCarbohydrates"}),
              noPlace(),
              {createdAtLeastOne()}}),
      kLeftOut};
  return kind;
}

// Copies the food kind, amount and source kind; the creation time carries the test.
const RecordKind& OlderRecordKinds::favouriteFood() {
  static const RecordKind kind{joined({diaryFrame(),
                                       copiedUnderTheirKeys({"FoodKind", "AmountFood", "SourceKind"}),
                                       noPlace(),
                                       {createdAtLeastOne()}}),
                               kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::customSport() {
  // Both its last start and last end come from "LastStartTime"; the creation time is the tested
  // field.
  static const RecordKind kind{joined({diaryFrame(),
                                       copiedUnderTheirKeys({"SportName", "AmountTimeSpan", "UnitCalore"}),
                                       noPlace(),
                                       lastStartAndEnd(),
                                       {createdAtLeastOne()}}),
                               kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::favouriteSport() {
  // Unlike the custom sport, it copies no sport name or calories, only the time span and source
  // kind.
  static const RecordKind kind{joined({diaryFrame(),
                                       copiedUnderTheirKeys({"AmountTimeSpan", "SourceKind"}),
                                       noPlace(),
                                       lastStartAndEnd(),
                                       {createdAtLeastOne()}}),
                               kLeftOut};
  return kind;
}
