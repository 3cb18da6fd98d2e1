/*
 * Defines the record kinds of the activity and sleep monitor and of the plan dictionaries, each as
 * a table that pairs a cloud key with how its value is taken from the local dictionary. The five
 * monitor kinds share the frame that monitorFrame builds and add their own fields through
 * joinFields. The three plan kinds copy fixed keys under their own names. Each accessor builds its
 * table once, in a function-local static, and returns that same object on every later call, so
 * callers may keep the reference.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;
// Marks the fields a local record may lack; every field not given it keeps RecordField's default
// presence.
constexpr auto kOptional = RecordField::Presence::Optional;

// Shared by the activity and sleep monitor's records. A workout has no measure time and may have no place.
std::vector<RecordField> monitorFrame(bool workout) {
  // These seven fields come first in every monitor record. PhoneCreateTime reads the local
  // timeStamp.
  std::vector<RecordField> frame = {
      F::copied("PhoneDataID", "dataID"),
      F::copied("TimeZone", "timeZone"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "modifyDate"),
      F::copied("MechineDeviceID", "deviceID"),
      F::copied("MechineType", "deviceSource"),
      F::date("PhoneCreateTime", "timeStamp"),
  };
  // A workout takes Lat and Lon as optional and gets no MeasureTime, so its frame holds nine
  // fields against the ten of the other kinds.
  if (workout) {
    frame.push_back(F::copied("Lat", "lat", kOptional));
    frame.push_back(F::copied("Lon", "lon", kOptional));
  } else {
    frame.push_back(F::copied("Lat", "lat"));
    frame.push_back(F::copied("Lon", "lon"));
    // MeasureTime reads the same local timeStamp as PhoneCreateTime, so both cloud keys carry one
    // date.
    frame.push_back(F::date("MeasureTime", "timeStamp"));
  }
  return frame;
}

// The note and picture a wearer adds to a day, a sleep or a workout; always present, maybe empty.
RecordField comment() {
  // All three inner fields are optional, so a record that lacks note, noteTS and pic still passes;
  // the nested derivation gathers whichever are there under the one Comment key.
  return F::derived("Comment", derive::nested({
                                   F::copied("Note", "note", kOptional),
                                   F::date("NoteTS", "noteTS", kOptional),
                                   F::copied("Pic", "pic", kOptional),
                               }));
}

// A plan dictionary already in the cloud's keys: every key copied, every key required.
RecordKind planSync(std::initializer_list<const char*> keys) {
  // No frame is joined here, so the record holds only the keys passed in.
  return RecordKind{copiedUnderTheirKeys(keys)};
}

}  // namespace

// The cloud spells the sums with an n ("SunCalories"), the monitor with an m ("sumCalories").
const RecordKind& RecordKinds::activityReading() {
  // Readings use the frame of a non-workout record, so Lat, Lon and MeasureTime are required here.
  static const RecordKind kind{joinFields(monitorFrame(false), {
                                                                   F::copied("Calories", "calories"),
                                                                   F::copied("StepLength", "stepLength"),
                                                                   F::copied("Steps", "steps"),
                                                                   F::copied("SunCalories", "sumCalories"),
                                                                   F::copied("SunSteps", "sumSteps"),
                                                               })};
  return kind;
}

const RecordKind& RecordKinds::dailyActivityTotal() {
  // Besides the frame and the day's counts, the plan targets, City and Weather are required. Mood,
  // Activity and OutDoorRatio may be absent.
  static const RecordKind kind{
      joinFields(monitorFrame(false), {
                                          F::copied("Calories", "calories"),
                                          F::copied("StepLength", "stepLength"),
                                          F::copied("Steps", "steps"),
                                          F::copied("PlanCalories", "planCalories"),
                                          F::copied("PlanSteps", "planSteps"),
                                          F::copied("City", "city"),
                                          F::copied("Weather", "weather"),
                                          comment(),
                                          F::copied("Mood", "mood", kOptional),
                                          F::copied("Activity", "activity", kOptional),
                                          F::copied("OutDoorRatio", "outDoorRatio", kOptional),
                                      })};
  return kind;
}

const RecordKind& RecordKinds::sleepReading() {
  // The smallest monitor kind: the ten-field frame plus two required fields, twelve in all.
  static const RecordKind kind{
      joinFields(monitorFrame(false), {
                                          F::copied("SleepLevel", "sleepLevel"),
                                          F::copied("TimeSectionID", "timeSectionID"),
                                      })};
  return kind;
}

const RecordKind& RecordKinds::sleepPeriodReport() {
  // AwakenTimes, SleepStartTime and SleepEndTime are derived rather than copied, through
  // integerOrZero and dateOrZero on local keys of the same names in lower camel case.
  static const RecordKind kind{
      joinFields(monitorFrame(false), {
                                          F::copied("Awake", "awake"),
                                          F::copied("DeepSleep", "deepSleep"),
                                          F::copied("FallSleep", "fallSleep"),
                                          F::copied("Sleep", "sleep"),
                                          F::copied("City", "city"),
                                          F::copied("Weather", "weather"),
                                          comment(),
                                          F::derived("AwakenTimes", derive::integerOrZero("awakenTimes")),
                                          F::copied("TimeSectionID", "timeSectionID"),
                                          F::copied("Nap", "nap"),
                                          F::derived("SleepStartTime", derive::dateOrZero("sleepStartTime")),
                                          F::derived("SleepEndTime", derive::dateOrZero("sleepEndTime")),
                                          F::copied("Mood", "mood", kOptional),
                                          F::copied("Activity", "activity", kOptional),
                                      })};
  return kind;
}

const RecordKind& RecordKinds::workout() {
  // This is the only kind built on the workout frame. City and Weather are optional here, though
  // the daily total and the sleep report require them.
  static const RecordKind kind{joinFields(monitorFrame(true), {
                                                                  F::copied("SpendMinutes", "spendMinutes"),
                                                                  F::copied("Steps", "steps"),
                                                                  F::copied("Distance", "distance"),
                                                                  F::copied("Calories", "calories"),
                                                                  comment(),
                                                                  F::copied("City", "city", kOptional),
                                                                  F::copied("Weather", "weather", kOptional),
                                                              })};
  return kind;
}

const RecordKind& RecordKinds::activityPlanSync() {
  // Four keys: the activity targets plus TS, each copied under its own name.
  static const RecordKind kind = planSync({"PlanSteps", "PlanCalories", "TS", "PlanDistance"});
  return kind;
}

const RecordKind& RecordKinds::weightPlanSync() {
  // The weight and sleep-time plans differ from the activity plan only in their target key, and
  // each keeps TS beside it.
  static const RecordKind kind = planSync({"PlanWeight", "TS"});
  return kind;
}

const RecordKind& RecordKinds::sleepTimePlanSync() {
  static const RecordKind kind = planSync({"PlanSleepTime", "TS"});
  return kind;
}
