/*
 * Field tables that turn the previous cloud generation's measurement records into cloud records.
 * Blood pressure, glucose and weight share a frame timed at the phone; oxygen, activity and sleep
 * share a frame timed by one date text. Each kind appends its own fields, copied under their keys,
 * and is built once on its first call and returned by reference. A measure time under the
 * AtLeastOne rule carries the record's time test, while the creation time read from the same
 * source uses the zero rule. Every kind leaves out records that fail.
 */
#include "Cloud4Function/actionlog/conversion/OlderRecordKinds.h"
#include "Cloud4Function/actionlog/conversion/OlderRecordValues.h"

namespace {

using F = RecordField;
using olderValue::joined;
using olderValue::Time;
constexpr auto kOptional = RecordField::Presence::Optional;
constexpr auto kLeftOut = IncompleteRecord::IsLeftOut;

// Blood pressure, glucose and weight: measured at the phone, timed by "MDate" and "MTime", carrying no zone.
const std::vector<RecordField>& measuredAtPhone() {
  // All three phone kinds share this frame unchanged, so it is one static. Only "MeasureTime" is
  // tested; "PhoneCreateTime", from the same time, reads 0 when unreadable.
  static const std::vector<RecordField> frame = {
      F::copied("PhoneDataID", "DataID"),
      F::derived("MeasureTime", olderValue::measureTime(Time::AtLeastOne)),
      F::derived("PhoneCreateTime", olderValue::measureTime(Time::ZeroWhenUnreadable)),
      F::copied("Lat", "Lat"),
      F::copied("Lon", "Lon"),
      F::derived("TimeZone", olderValue::phoneTimeZone()),
      F::copied("ChangeType", "ChangeType", kOptional),
      F::copied("LastChangeTime", "TS"),
      F::copied("MechineType", "DeviceType"),
      F::copied("MechineDeviceID", "mDeviceId"),
  };
  return frame;
}

// Oxygen, activity and sleep: timed by one date text, with the device as "mDeviceID" and "DeviceSource", the
// change time as "ModifyDate" and the record's own zone.
std::vector<RecordField> measuredByDevice(const char* timeKey, Time rule) {
  // Built on each call because the time key and rule differ per kind. The key feeds both
  // "MeasureTime" and "PhoneCreateTime", the latter always under the zero rule.
  return {
      F::copied("PhoneDataID", "DataID"),
      F::derived("MeasureTime", olderValue::dateText(timeKey, rule)),
      F::derived("PhoneCreateTime", olderValue::dateText(timeKey, Time::ZeroWhenUnreadable)),
      F::copied("Lat", "Lat"),
      F::copied("Lon", "Lon"),
      F::copied("TimeZone", "TimeZone"),
      F::copied("ChangeType", "ChangeType", kOptional),
      F::copied("LastChangeTime", "ModifyDate"),
      F::copied("MechineDeviceID", "mDeviceID"),
      F::copied("MechineType", "DeviceSource"),
  };
}

}  // namespace

const RecordKind& OlderRecordKinds::bloodPressure() {
  // Adds the older reading's fields under their own keys, plus a note that may be absent.
  static const RecordKind kind{
      joined({measuredAtPhone(),
              copiedUnderTheirKeys({"BPL", "HP", "HR", "IsArr", "LP", "WL", "MeasureType"}),
              {F::copied("Note", "Note", kOptional)}}),
      kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::bloodGlucose() {
  // Same frame and optional note as blood pressure, with the glucose value, medication, time type,
  // measure type and bottle id copied.
  static const RecordKind kind{
      joined({measuredAtPhone(),
              copiedUnderTheirKeys({"BGValue", "Medication", "MTimeType", "MeasureType", "BottleId"}),
              {F::copied("Note", "Note", kOptional)}}),
      kLeftOut};
  return kind;
}

// The older record names its source "Source"; its note is always written, "" when it holds no text.
const RecordKind& OlderRecordKinds::weightScale() {
  static const RecordKind kind{
      joined({measuredAtPhone(),
              copiedUnderTheirKeys({"BMI", "BoneValue", "DCI", "FatValue", "MuscaleValue", "WaterValue",
                                    "WeightValue", "VisceraFatLevel"}),
              {F::copied("MeasureType", "Source"), F::noteText("Note", "Note")}}),
      kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::bloodOxygen() {
  // Timed by "MeasureDate" under the AtLeastOne rule; the cloud note comes from the older
  // "MeasureNote" and may be absent.
  static const RecordKind kind{
      joined({measuredByDevice("MeasureDate", Time::AtLeastOne),
              copiedUnderTheirKeys({"Activity", "Wave", "PR", "Result", "FlowRate", "ResultSource"}),
              {F::copied("Note", "MeasureNote", kOptional)}}),
      kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::activityReading() {
  // Timed by "TimeStamp" under the AtLeastOne rule, so a reading whose time fails that rule is
  // left out.
  static const RecordKind kind{
      joined({measuredByDevice("TimeStamp", Time::AtLeastOne),
              copiedUnderTheirKeys({"Calories", "StepLength", "Steps", "SunCalories", "SunSteps"})}),
      kLeftOut};
  return kind;
}

// The one activity or sleep record whose time is not tested.
const RecordKind& OlderRecordKinds::dailyActivity() {
  // Its measure time uses the zero rule too, unlike every sibling built on the device frame.
  static const RecordKind kind{
      joined({measuredByDevice("TimeStamp", Time::ZeroWhenUnreadable),
              copiedUnderTheirKeys({"Calories", "StepLength", "Steps", "PlanCalories", "PlanSteps", "City",
                                    "Weather", "Comment"})}),
      kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::sleepReading() {
  // Beyond the device frame it carries only a sleep level and a time section id.
  static const RecordKind kind{joined({measuredByDevice("TimeStamp", Time::AtLeastOne),
                                       copiedUnderTheirKeys({"SleepLevel", "TimeSectionID"})}),
                               kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::sleepPeriod() {
  // The period's own start and end use the zero rule, so they never fail the record; the awaken
  // count may be absent.
  static const RecordKind kind{
      joined(
          {measuredByDevice("TimeStamp", Time::AtLeastOne),
           copiedUnderTheirKeys({"Awake", "DeepSleep", "FallSleep", "Sleep", "City", "Weather", "Comment",
                                 "TimeSectionID", "Nap"}),
           {
               F::copied("AwakenTimes", "AwakenTimes", kOptional),
               F::derived("SleepStartTime", olderValue::dateText("SleepStartTime", Time::ZeroWhenUnreadable)),
               F::derived("SleepEndTime", olderValue::dateText("SleepEndTime", Time::ZeroWhenUnreadable)),
           }}),
      kLeftOut};
  return kind;
}
