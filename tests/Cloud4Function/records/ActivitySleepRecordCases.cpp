/*
 * Builds the activity and sleep record cases. Each pairs an input array or dictionary with the
 * record fields expected from it and the file name it is expected under, and some also set a
 * change type or the Sync door. monitorRecord and monitorFields give the frame every monitor
 * record shares, and the per-kind builders lay their own keys over it through with. Dates in the
 * input carry fractions, so the expected whole seconds show how they are cut. Some cases leave
 * expected and fileName unset; these pair an input with no expected record, such as a daily total
 * missing its city or time stamp.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Date;
using platform::Value;

// What the activity and sleep monitor puts in every record; its time stamp is 1,000,000.7 s after 1970.
Value monitorRecord(const std::initializer_list<std::pair<const std::string, Value>>& own) {
  // The shared input frame. Builders add their own keys through with, and cases drop frame keys
  // through without, as lat in the sleep reading case.
  return with(Value::makeDictionary({{"dataID", "am-1"},
                                     {"timeZone", 8},
                                     {"modifyDate", Date{1434330000.2}},
                                     {"deviceID", "AM3S01"},
                                     {"deviceSource", "AM3S"},
                                     {"timeStamp", Date{1000000.7}},
                                     {"lat", 31.2},
                                     {"lon", 121.5}}),
              own);
}

// Expected counterpart of the frame. dataID becomes PhoneDataID, and deviceID and deviceSource
// become MechineDeviceID and MechineType. Both dates are cut to whole seconds: modifyDate
// 1434330000.2 gives LastChangeTime 1434330000, and timeStamp 1000000.7 gives both PhoneCreateTime
// and MeasureTime 1000000, truncated rather than rounded up.
Value monitorFields(int changeType, const std::initializer_list<std::pair<const std::string, Value>>& own) {
  return with(Value::makeDictionary({{"PhoneDataID", "am-1"},
                                     {"TimeZone", 8},
                                     {"ChangeType", changeType},
                                     {"LastChangeTime", 1434330000},
                                     {"MechineDeviceID", "AM3S01"},
                                     {"MechineType", "AM3S"},
                                     {"PhoneCreateTime", 1000000},
                                     {"Lat", 31.2},
                                     {"Lon", 121.5},
                                     {"MeasureTime", 1000000}}),
              own);
}

// note, noteTS and pic are separate input keys here; the expected record carries them only inside
// Comment.
Value dailyTotal() {
  return monitorRecord({{"calories", 320},
                        {"stepLength", 70},
                        {"steps", 8012},
                        {"planCalories", 400},
                        {"planSteps", 10000},
                        {"city", "Shanghai"},
                        {"weather", "sunny"},
                        {"note", "park"},
                        {"noteTS", Date{1434330001.5}},
                        {"pic", "p.png"},
                        {"mood", 1},
                        {"activity", 2},
                        {"outDoorRatio", 0.4}});
}

// Expected daily total with the caller's Comment and change type 1. Every other key keeps its
// value under a capitalised name.
Value dailyTotalRecord(const Value& comment) {
  return monitorFields(1, {{"Calories", 320},
                           {"StepLength", 70},
                           {"Steps", 8012},
                           {"PlanCalories", 400},
                           {"PlanSteps", 10000},
                           {"City", "Shanghai"},
                           {"Weather", "sunny"},
                           {"Comment", comment},
                           {"Mood", 1},
                           {"Activity", 2},
                           {"OutDoorRatio", 0.4}});
}

// awakenTimes is given as the text "3", and the start and end carry the fractions .9 and .1.
Value sleepPeriod() {
  return monitorRecord({{"awake", 12},
                        {"deepSleep", 150},
                        {"fallSleep", 20},
                        {"sleep", 420},
                        {"city", "Shanghai"},
                        {"weather", "clear"},
                        {"awakenTimes", "3"},
                        {"timeSectionID", "ts-1"},
                        {"nap", 0},
                        {"sleepStartTime", Date{1434290400.9}},
                        {"sleepEndTime", Date{1434319200.1}},
                        {"mood", 2},
                        {"activity", 0}});
}

Value sleepPeriodRecord(int awakenTimes, std::int64_t start) {
  return monitorFields(1, {{"Awake", 12},
                           {"DeepSleep", 150},
                           {"FallSleep", 20},
                           {"Sleep", 420},
                           {"City", "Shanghai"},
                           {"Weather", "clear"},
                           {"Comment", Value::makeDictionary()},
                           {"AwakenTimes", awakenTimes},
                           {"TimeSectionID", "ts-1"},
                           {"Nap", 0},
                           {"SleepStartTime", start},
                           {"SleepEndTime", 1434319200},
                           {"Mood", 2},
                           {"Activity", 0}});
}

// The workout's note is a plain input key, like a daily total's.
Value workout() {
  return monitorRecord({{"spendMinutes", 35},
                        {"steps", 4200},
                        {"distance", 3.1},
                        {"calories", 180},
                        {"note", "run"},
                        {"city", "Shanghai"},
                        {"weather", "cloudy"}});
}

Value workoutRecord() {
  // Expected workout: the note moves into Comment as Note, and MeasureTime is dropped from the
  // frame while PhoneCreateTime stays.
  return without(monitorFields(1, {{"SpendMinutes", 35},
                                   {"Steps", 4200},
                                   {"Distance", 3.1},
                                   {"Calories", 180},
                                   {"Comment", Value::makeDictionary({{"Note", "run"}})},
                                   {"City", "Shanghai"},
                                   {"Weather", "cloudy"}}),
                 {"MeasureTime"});
}

// Builds a type 20 case from a daily total with the given keys removed, paired with the Comment
// expected from what is left. With noteTS removed the Comment keeps Note and Pic; with note and
// pic removed it keeps only NoteTS, cut from 1434330001.5 to 1434330001.
RecordCase dailyTotalCase(const std::string& name, const std::vector<std::string_view>& removed,
                          const Value& comment) {
  return {.name = name,
          .type = 20,
          .input = Value::makeArray({without(dailyTotal(), removed)}),
          .expected = Value::makeArray({dailyTotalRecord(comment)}),
          .fileName = "52341_10020Data.plist"};
}

}  // namespace

// Each file name shown contains its case's type, as 19 in 52341_10019Data.plist or 5 in
// 52341_20005SyncData.plist, and the Sync door uses the SyncData form. A noteTS given as text
// leaves an empty Comment. The batch without a city holds a complete record too, yet expects
// nothing. A sleep reading without lat expects nothing, while a workout without lat, lon and city
// is still expected, minus those keys. The activity plan sync drops Extra, and a weight plan
// without TS expects nothing.
std::vector<RecordCase> activitySleepRecordCases() {
  return {
      {.name = "ActivityReadingMeasuredAtItsTimeStamp",
       .type = 19,
       .input = Value::makeArray({monitorRecord({{"calories", 12},
                                                 {"stepLength", 70},
                                                 {"steps", 120},
                                                 {"sumCalories", 300},
                                                 {"sumSteps", 7800}})}),
       .expected = Value::makeArray({monitorFields(2, {{"Calories", 12},
                                                       {"StepLength", 70},
                                                       {"Steps", 120},
                                                       {"SunCalories", 300},
                                                       {"SunSteps", 7800}})}),
       .fileName = "52341_10019Data.plist",
       .changeType = 2},
      dailyTotalCase("DailyTotalWithAFullComment", {},
                     Value::makeDictionary({{"Note", "park"}, {"NoteTS", 1434330001}, {"Pic", "p.png"}})),
      dailyTotalCase("DailyTotalWithNoteAndPictureOnly", {"noteTS"},
                     Value::makeDictionary({{"Note", "park"}, {"Pic", "p.png"}})),
      dailyTotalCase("DailyTotalWithNoteTimeOnly", {"note", "pic"},
                     Value::makeDictionary({{"NoteTS", 1434330001}})),
      {.name = "DailyTotalWithANoteTimeAsTextAndNoOtherComment",
       .type = 20,
       .input = Value::makeArray({with(without(dailyTotal(), {"note", "pic"}), {{"noteTS", "today"}})}),
       .expected = Value::makeArray({dailyTotalRecord(Value::makeDictionary())}),
       .fileName = "52341_10020Data.plist"},
      {.name = "DailyTotalWithoutCity",
       .type = 20,
       .input = Value::makeArray({dailyTotal(), without(dailyTotal(), {"city"})})},
      {.name = "DailyTotalWithoutTimeStamp",
       .type = 20,
       .input = Value::makeArray({without(dailyTotal(), {"timeStamp"})})},
      {.name = "SleepReading",
       .type = 21,
       .input = Value::makeArray({monitorRecord({{"sleepLevel", 2}, {"timeSectionID", "ts-1"}})}),
       .expected = Value::makeArray({monitorFields(1, {{"SleepLevel", 2}, {"TimeSectionID", "ts-1"}})}),
       .fileName = "52341_10021Data.plist"},
      {.name = "SleepReadingWithoutLatitude",
       .type = 21,
       .input = Value::makeArray(
           {without(monitorRecord({{"sleepLevel", 2}, {"timeSectionID", "ts-1"}}), {"lat"})})},
      {.name = "SleepPeriodReports",
       .type = 22,
       .input = Value::makeArray({sleepPeriod(), without(sleepPeriod(), {"sleepStartTime", "awakenTimes"})}),
       .expected = Value::makeArray({sleepPeriodRecord(3, 1434290400), sleepPeriodRecord(0, 0)}),
       .fileName = "52341_10022Data.plist"},
      {.name = "Workout",
       .type = 31,
       .input = Value::makeArray({workout()}),
       .expected = Value::makeArray({workoutRecord()}),
       .fileName = "52341_10031Data.plist"},
      {.name = "WorkoutWithoutPlaceOrCity",
       .type = 31,
       .input = Value::makeArray({without(workout(), {"lat", "lon", "city"})}),
       .expected = Value::makeArray({without(workoutRecord(), {"Lat", "Lon", "City"})}),
       .fileName = "52341_10031Data.plist"},
      {.name = "ActivityPlanSyncKeepsExactlyItsKeys",
       .type = 5,
       .input = Value::makeDictionary({{"PlanSteps", 10000},
                                       {"PlanCalories", 400},
                                       {"TS", 1434326400},
                                       {"PlanDistance", 8.5},
                                       {"Extra", 1}}),
       .expected = Value::makeDictionary(
           {{"PlanSteps", 10000}, {"PlanCalories", 400}, {"TS", 1434326400}, {"PlanDistance", 8.5}}),
       .fileName = "52341_20005SyncData.plist",
       .door = Door::Sync},
      {.name = "WeightPlanSync",
       .type = 13,
       .input = Value::makeDictionary({{"PlanWeight", 65}, {"TS", 1434326400}}),
       .expected = Value::makeDictionary({{"PlanWeight", 65}, {"TS", 1434326400}}),
       .fileName = "52341_20013SyncData.plist",
       .door = Door::Sync},
      {.name = "WeightPlanSyncWithoutTime",
       .type = 13,
       .input = Value::makeDictionary({{"PlanWeight", 65}}),
       .door = Door::Sync},
      {.name = "SleepTimePlanSync",
       .type = 14,
       .input = Value::makeDictionary({{"PlanSleepTime", "22:30"}, {"TS", 1434326400}}),
       .expected = Value::makeDictionary({{"PlanSleepTime", "22:30"}, {"TS", 1434326400}}),
       .fileName = "52341_20014SyncData.plist",
       .door = Door::Sync},
  };
}

}  // namespace nxtest
