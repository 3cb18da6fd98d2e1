/*
 * Describes and writes a Library of older record files for kOlderUser, each paired with the queue
 * file its conversion fills and the array or dictionary expected there. Each builder starts from a
 * full record, adds variants that change or remove one key, and lists the converted entries that
 * should result. A variant with no converted counterpart is expected to be dropped.
 * writeOlderPendingLibrary writes every older file plus a blood-pressure queue that already holds
 * two entries. libraryFile and foldQueuesIn fold the queues before reading, so tests see the files
 * as any other reader would.
 */
#include "tests/Cloud4Function/support/OlderPendingFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"
#include "tests/Cloud4Function/support/FoldedLibrary.h"
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

// This is the expected TimeZone of each converted record whose older form holds no zone. Blood
// oxygen and the monitor records keep their own zone instead.
const Value kPhoneZone = Value(8.0);  // whole hours, as a real
// Older records hold this place. Some types are expected to carry it through, while others are
// expected at 0, 0.
constexpr double kLat = 31.23, kLon = 121.47;

Value dict(std::initializer_list<std::pair<const std::string, Value>> items) {
  return Value::makeDictionary(items);
}

// Per-user files get the kOlderUser prefix on their name. shared() takes the name as it stands.
// The older array is stored as XML text, and the expected queue is stored as an array Value.
OlderFile records(const std::string& suffix, Array older, const std::string& queueFile, Array queued) {
  return {std::string(kOlderUser) + suffix, plistText(Value(std::move(older))), queueFile,
          Value(std::move(queued))};
}

// Blood pressure: measured at the phone, its time from "MDate" and "MTime", the phone's zone.
OlderFile bloodPressure() {
  // full converts to the first new queued entry. Each variant below changes one thing, and only
  // the variants that survive conversion appear in queued.
  Value full = olderBloodPressure();
  // Conversion renames keys: DataID becomes PhoneDataID, TS becomes LastChangeTime, DeviceType
  // becomes MechineType and mDeviceId becomes MechineDeviceID. The MDate and MTime pair gives both
  // MeasureTime and PhoneCreateTime. BottleId and Unknown are not carried.
  Value converted = dict({{"BPL", 4},
                          {"HP", 128},
                          {"HR", 72},
                          {"IsArr", 0},
                          {"LP", 84},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", kPhoneZone},
                          {"PhoneDataID", "bp-1"},
                          {"WL", "12,40,88"},
                          {"MeasureType", 1},
                          {"MeasureTime", kMorning},
                          {"Note", "after a walk"},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431390700},
                          {"MechineType", "KA10L"},
                          {"MechineDeviceID", "8CDE52A1B2C3"},
                          {"PhoneCreateTime", kMorning}});
  // bp-2 lacks HP, bp-3 has a year-first date and bp-4 lacks MTime. None of these has a converted
  // entry, and the text entry is skipped. Only bp-6 survives among the variants.
  Array older = {
      full,
      without(with(full, {{"DataID", "bp-2"}}), {"HP"}),
      with(full, {{"DataID", "bp-3"}, {"MDate", "2015-05-12"}}),  // year first: no time
      without(with(full, {{"DataID", "bp-4"}}), {"MTime"}),
      Value("an entry that is no record"),
      without(with(full, {{"DataID", "bp-6"}, {"MTime", "23:00:00"}}), {"Note", "ChangeType"}),
  };
  // The queue file already holds these two entries, so converted records are expected after them
  // rather than in their place.
  Array queued = bloodPressureQueuedBefore();
  queued.push_back(converted);
  // bp-6 keeps only the keys it had: Note and ChangeType stay absent instead of being defaulted,
  // and its 23:00 time is expected as kNight for both times.
  queued.push_back(without(
      with(converted, {{"PhoneDataID", "bp-6"}, {"MeasureTime", kNight}, {"PhoneCreateTime", kNight}}),
      {"Note", "ChangeType"}));
  return records("MeasureDataBPLog.plist", older, "1234_10000Data.plist", queued);
}

// bg-2 differs only in lacking BottleId and has no converted entry, so a glucose record without a
// bottle is expected to be dropped.
OlderFile bloodGlucose() {
  Value full = dict({{"MDate", "05-12-2015"},
                     {"MTime", "08:30:00"},
                     {"BGValue", 6.2},
                     {"Medication", 0},
                     {"MTimeType", 2},
                     {"MeasureType", 1},
                     {"Note", "fasting"},
                     {"BottleId", 77},
                     {"mDeviceId", "BG5-0001"},
                     {"DeviceType", "BG5"},
                     {"DataID", "bg-1"},
                     {"Lat", kLat},
                     {"Lon", kLon},
                     {"TS", 1431390800}});
  // Unlike blood pressure, BottleId is carried here. DeviceType and mDeviceId map to MechineType
  // and MechineDeviceID as before.
  Value converted = dict({{"BGValue", 6.2},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", kPhoneZone},
                          {"PhoneDataID", "bg-1"},
                          {"Medication", 0},
                          {"MTimeType", 2},
                          {"MeasureType", 1},
                          {"MeasureTime", kMorning},
                          {"Note", "fasting"},
                          {"LastChangeTime", 1431390800},
                          {"MechineType", "BG5"},
                          {"MechineDeviceID", "BG5-0001"},
                          {"PhoneCreateTime", kMorning},
                          {"BottleId", 77}});
  return records("MeasureDataBGLog.plist", {full, without(with(full, {{"DataID", "bg-2"}}), {"BottleId"})},
                 "1234_10004Data.plist", {converted});
}

// The note is always written: "" when the older record holds none, or no text.
OlderFile weightScale() {
  Value full = dict({{"MDate", "05-12-2015"},
                     {"MTime", "23:00:00"},
                     {"BMI", 22.5},
                     {"BoneValue", 2.9},
                     {"DCI", 1650},
                     {"FatValue", 18.5},
                     {"MuscaleValue", 48.5},
                     {"Source", 1},
                     {"WaterValue", 55.2},
                     {"WeightValue", 66.4},
                     {"mDeviceId", "HS4-0001"},
                     {"DeviceType", "HS4"},
                     {"VisceraFatLevel", 7},
                     {"DataID", "w-1"},
                     {"Lat", kLat},
                     {"Lon", kLon},
                     {"TS", 1431442900},
                     {"ChangeType", 3}});
  // Source in the older record is expected as MeasureType. The older record has no Note, so Note
  // comes out as empty text.
  Value converted = dict({{"BMI", 22.5},
                          {"BoneValue", 2.9},
                          {"DCI", 1650},
                          {"FatValue", 18.5},
                          {"MuscaleValue", 48.5},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", kPhoneZone},
                          {"MeasureType", 1},
                          {"WaterValue", 55.2},
                          {"WeightValue", 66.4},
                          {"PhoneDataID", "w-1"},
                          {"LastChangeTime", 1431442900},
                          {"MechineType", "HS4"},
                          {"MechineDeviceID", "HS4-0001"},
                          {"MeasureTime", kNight},
                          {"Note", ""},
                          {"ChangeType", 3},
                          {"VisceraFatLevel", 7},
                          {"PhoneCreateTime", kNight}});
  // w-2 holds Note as a number rather than text, so its converted Note is also empty.
  return records("MeasureDataWeightLog.plist", {full, with(full, {{"DataID", "w-2"}, {"Note", 5}})},
                 "1234_10002Data.plist", {converted, with(converted, {{"PhoneDataID", "w-2"}})});
}

OlderFile foodEaten() {
  Value full = dict({{"FoodKind", 1},
                     {"FoodName", "rice"},
                     {"AmountFood", 150},
                     {"UnitCalore", 1.16},
                     {"EatingTime", "05-12-2015 23:00:00"},
                     {"UnitCarbohydrates", 0.26},
                     {"SourceID", 12},
                     {"SourceKind", 0},
                     {"DataID", "f-1"},
                     {"CreateTime", "05-12-2015 08:30:00"},
                     {"Lat", kLat},
                     {"Lon", kLon},
                     {"TS", 1431390601},
                     {"ChangeType", 1}});
  Value converted = dict({{"PhoneDataID", "f-1"},
                          {"FoodKind", 1},
                          {"FoodName", "rice"},
                          {"AmountFood", 150},
                          {"UnitCalore", 1.16},
                          {"PhoneCreateTime", kMorning},
                          {"EatingTime", kNight},
                          {"UnitCarbohydrates", 0.26},
                          {"SourceKind", 0},
                          {"SourceID", 12},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431390601},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", kPhoneZone}});
  // A missing EatingTime is written as 0 and the record is kept (f-2). A missing CreateTime drops
  // the record (f-3), because PhoneCreateTime comes from CreateTime.
  return records("RecordDataFoodLog.plist",
                 {full, without(with(full, {{"DataID", "f-2"}}), {"EatingTime"}),
                  without(with(full, {{"DataID", "f-3"}}), {"CreateTime"})},
                 "1234_10006Data.plist",
                 {converted, with(converted, {{"PhoneDataID", "f-2"}, {"EatingTime", 0}})});
}

// No time test at all: unreadable times are written as 0.
OlderFile sportDone() {
  Value full = dict({{"SportName", "walk"},
                     {"SportStartTime", "05-12-2015 08:30:00"},
                     {"SportEndTime", "05-12-2015 23:00:00"},
                     {"UnitCalore", 3.5},
                     {"SourceID", 4},
                     {"SourceKind", 1},
                     {"DataID", "s-1"},
                     {"CreateTime", "05-12-2015 08:30:00"},
                     {"Lat", kLat},
                     {"Lon", kLon},
                     {"TS", 1431442801},
                     {"ChangeType", 1}});
  Value converted = dict({{"PhoneDataID", "s-1"},
                          {"SportName", "walk"},
                          {"SportStartTime", kMorning},
                          {"SportEndTime", kNight},
                          {"UnitCalore", 3.5},
                          {"SourceKind", 1},
                          {"SourceID", 4},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431442801},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", kPhoneZone},
                          {"PhoneCreateTime", kMorning}});
  // Neither start nor end is readable (one is a word, the other a dot-separated date), and
  // CreateTime is missing. Unlike food, s-2 is still kept.
  Value unreadable = without(
      with(full, {{"DataID", "s-2"}, {"SportStartTime", "morning"}, {"SportEndTime", "12.05.2015 09:00"}}),
      {"CreateTime"});
  // s-2's three times all come out as 0, including PhoneCreateTime, where food would have dropped
  // the record.
  return records(
      "RecordDataSportLog.plist", {full, unreadable}, "1234_10007Data.plist",
      {converted,
       with(converted,
            {{"PhoneDataID", "s-2"}, {"SportStartTime", 0}, {"SportEndTime", 0}, {"PhoneCreateTime", 0}})});
}

// Kept without a place: sent at 0, 0 whatever the older record holds.
OlderFile weightPlan() {
  Value full = dict({{"StartTime", "05-12-2015 08:30:00"},
                     {"EndTime", "06-01-2015 07:00:00"},
                     {"StartWeight", 70},
                     {"TargetWeight", 65},
                     {"DataID", "wp-1"},
                     {"TS", 1431390602},
                     {"ChangeType", 1},
                     {"Lat", kLat},
                     {"Lon", kLon}});
  // Lat and Lon are 0 even though the older record holds kLat and kLon.
  Value converted = dict({{"PhoneDataID", "wp-1"},
                          {"StartTime", kMorning},
                          {"EndTime", kJuneFirst},
                          {"StartWeight", 70},
                          {"TargetWeight", 65},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431390602},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone},
                          {"PhoneCreateTime", kMorning}});
  // PlanName, present only on wp-2, is carried into its converted entry under the same key.
  return records("RecordDataWPLog.plist", {full, with(full, {{"DataID", "wp-2"}, {"PlanName", "summer"}})},
                 "1234_10008Data.plist",
                 {converted, with(converted, {{"PhoneDataID", "wp-2"}, {"PlanName", "summer"}})});
}

// Its one test: "TS" a number of at least 1.
OlderFile insulinInjected() {
  Value full = dict({{"Name", "rapid"},
                     {"Number", 8},
                     {"Date", "05-12-2015 08:30:00"},
                     {"Note", "before breakfast"},
                     {"MTimeType", 1},
                     {"Medicine", 2},
                     {"InjectionSpeed", 1},
                     {"DataID", "i-1"},
                     {"TS", 1431390603},
                     {"ChangeType", 1}});
  // Date supplies both MeasureTime and PhoneCreateTime. The older record holds no place, and Lat
  // and Lon are written as 0.
  Value converted = dict({{"PhoneDataID", "i-1"},
                          {"LastChangeTime", 1431390603},
                          {"ChangeType", 1},
                          {"Name", "rapid"},
                          {"Number", 8},
                          {"MeasureTime", kMorning},
                          {"Note", "before breakfast"},
                          {"MTimeType", 1},
                          {"Medicine", 2},
                          {"InjectionSpeed", 1},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone},
                          {"PhoneCreateTime", kMorning}});
  // i-2 (TS 0) and i-4 (TS as text) fail the TS test and have no converted entry. i-3 passes with
  // TS 5 even though its Date is unreadable.
  Array older = {
      full, with(full, {{"DataID", "i-2"}, {"TS", 0}}),
      without(with(full, {{"DataID", "i-3"}, {"TS", 5}, {"Date", "soon"}}),
              {"Medicine", "Note", "InjectionSpeed"}),
      with(full, {{"DataID", "i-4"}, {"TS", "1431390603"}}),  // a text
  };
  // i-3 shows the defaults: its unreadable Date gives 0 for MeasureTime and PhoneCreateTime, and a
  // missing Medicine is written as 0. The missing Note and InjectionSpeed stay absent.
  return records("RecordDataInsulinLog.plist", older, "1234_10010Data.plist",
                 {converted, without(with(converted, {{"PhoneDataID", "i-3"},
                                                      {"LastChangeTime", 5},
                                                      {"MeasureTime", 0},
                                                      {"PhoneCreateTime", 0},
                                                      {"Medicine", 0}}),
                                     {"Note", "InjectionSpeed"})});
}

OlderFile customFood() {
  Value full = dict({{"FoodName", "dumplings"},
                     {"AmountFood", 100},
                     {"UnitCalore", 2.3},
                     {"UnitCarbohydrates", 0.3},
                     {"DataID", "cf-1"},
                     {"CreateTime", "05-12-2015 08:30:00"},
                     {"TS", 1431390604},
                     {"ChangeType", 1},
                     {"Lat", kLat},
                     {"Lon", kLon}});
  Value converted = dict({{"PhoneDataID", "cf-1"},
                          {"FoodName", "dumplings"},
                          {"AmountFood", 100},
                          {"UnitCalore", 2.3},
                          {"PhoneCreateTime", kMorning},
                          {"UnitCarbohydrates", 0.3},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431390604},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone}});
  // cf-2's year-first CreateTime cannot be read, so only cf-1 is converted. Both records' places
  // are replaced by 0, 0.
  return records("DatabaseCFLog.plist",
                 {full, with(full, {{"DataID", "cf-2"}, {"CreateTime", "2015-05-12 08:30:00"}})},
                 "1234_10011Data.plist", {converted});
}

OlderFile favouriteFood() {
  Value older = dict({{"FoodKind", 3},
                      {"AmountFood", 200},
                      {"SourceKind", 1},
                      {"DataID", "lf-1"},
                      {"CreateTime", "05-12-2015 23:00:00"},
                      {"TS", 1431442802},
                      {"ChangeType", 1}});
  // The older record has no place and no measure time, so only CreateTime supplies a time, as
  // PhoneCreateTime.
  Value converted = dict({{"PhoneDataID", "lf-1"},
                          {"FoodKind", 3},
                          {"AmountFood", 200},
                          {"PhoneCreateTime", kNight},
                          {"SourceKind", 1},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431442802},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone}});
  return records("DatabaseLFLog.plist", {older}, "1234_10012Data.plist", {converted});
}

// Kept without an end: the start stands as the end too.
OlderFile customSport() {
  Value older = dict({{"SportName", "tai chi"},
                      {"AmountTimeSpan", 30},
                      {"LastStartTime", "05-12-2015 08:30:00"},
                      {"UnitCalore", 2.8},
                      {"DataID", "cs-1"},
                      {"CreateTime", "05-12-2015 23:00:00"},
                      {"TS", 1431442803},
                      {"ChangeType", 1}});
  // PhoneCreateTime comes from CreateTime, independently of LastStartTime, which here also fills
  // LastEndTime.
  Value converted = dict({{"PhoneDataID", "cs-1"},
                          {"SportName", "tai chi"},
                          {"AmountTimeSpan", 30},
                          {"LastStartTime", kMorning},
                          {"LastEndTime", kMorning},
                          {"UnitCalore", 2.8},
                          {"PhoneCreateTime", kNight},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431442803},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone}});
  return records("DatabaseCSLog.plist", {older}, "1234_10013Data.plist", {converted});
}

OlderFile favouriteSport() {
  Value older = dict({{"AmountTimeSpan", 45},
                      {"LastStartTime", "whenever"},
                      {"SourceKind", 0},
                      {"DataID", "ls-1"},
                      {"CreateTime", "05-12-2015 08:30:00"},
                      {"TS", 1431390605}});
  // The unreadable LastStartTime gives 0 for both LastStartTime and LastEndTime, and the record is
  // kept. The older record has no ChangeType, so none is expected.
  Value converted = dict({{"PhoneDataID", "ls-1"},
                          {"AmountTimeSpan", 45},
                          {"LastStartTime", 0},
                          {"LastEndTime", 0},
                          {"PhoneCreateTime", kMorning},
                          {"SourceKind", 0},
                          {"LastChangeTime", 1431390605},
                          {"Lat", 0},
                          {"Lon", 0},
                          {"TimeZone", kPhoneZone}});
  return records("DatabaseLSLog.plist", {older}, "1234_10014Data.plist", {converted});
}

// Keeps its own zone, whatever the phone's.
OlderFile bloodOxygen() {
  Value older = dict({{"MeasureDate", "05-12-2015 08:30:00"},
                      {"Activity", 0},
                      {"Wave", "1,5,9"},
                      {"PR", 70},
                      {"Result", 98},
                      {"FlowRate", 1.2},
                      {"ResultSource", 1},
                      {"MeasureNote", "rest"},
                      {"mDeviceID", "PO3-0001"},
                      {"DeviceSource", "PO3"},
                      {"DataID", "bo-1"},
                      {"Lat", kLat},
                      {"Lon", kLon},
                      {"TimeZone", -5},
                      {"ModifyDate", 1431390606},
                      {"ChangeType", 1}});
  // MeasureNote becomes Note, and MeasureDate gives MeasureTime and PhoneCreateTime. ModifyDate,
  // not TS, becomes LastChangeTime. mDeviceID and DeviceSource become MechineDeviceID and
  // MechineType.
  Value converted = dict({{"PhoneDataID", "bo-1"},
                          {"Activity", 0},
                          {"Wave", "1,5,9"},
                          {"PR", 70},
                          {"Result", 98},
                          {"FlowRate", 1.2},
                          {"ResultSource", 1},
                          {"Note", "rest"},
                          {"MeasureTime", kMorning},
                          {"Lat", kLat},
                          {"Lon", kLon},
                          {"TimeZone", -5},
                          {"ChangeType", 1},
                          {"LastChangeTime", 1431390606},
                          {"MechineDeviceID", "PO3-0001"},
                          {"MechineType", "PO3"},
                          {"PhoneCreateTime", kMorning}});
  return records("MeasureDataBoLog.plist", {older}, "1234_10016Data.plist", {converted});
}

// The activity and sleep records: the device as "mDeviceID" (capital D) and "DeviceSource", their own zone.
Value monitorRecord(const char* dataID, const char* timeStamp) {
  // ModifyDate serves as the change time for these records, and TimeZone 9 differs from kPhoneZone
  // so that a kept zone can be told apart.
  return dict({{"TimeStamp", timeStamp},
               {"mDeviceID", "AM3-0001"},
               {"DeviceSource", "AM3"},
               {"DataID", dataID},
               {"Lat", kLat},
               {"Lon", kLon},
               {"TimeZone", 9},
               {"ModifyDate", 1431442804},
               {"ChangeType", 1}});
}

// `time` fills both MeasureTime and PhoneCreateTime. Unlike most database types, the place is
// kept.
Value convertedMonitorRecord(const char* dataID, std::int64_t time) {
  return dict({{"PhoneDataID", dataID},
               {"MeasureTime", time},
               {"Lat", kLat},
               {"Lon", kLon},
               {"TimeZone", 9},
               {"ChangeType", 1},
               {"LastChangeTime", 1431442804},
               {"MechineDeviceID", "AM3-0001"},
               {"MechineType", "AM3"},
               {"PhoneCreateTime", time}});
}

OlderFile activityReading() {
  Value steps =
      dict({{"Calories", 12}, {"StepLength", 70}, {"Steps", 300}, {"SunCalories", 120}, {"SunSteps", 3000}});
  // Adds the five step totals to a record. The converted entry expects them under the same keys.
  auto withSteps = [&](Value record) {
    for (const auto& [key, value] : steps.dictionary()) record.set(key, value);
    return record;
  };
  // am-2 lacks TimeStamp and has no converted entry. Contrast dailyActivity, where a missing
  // TimeStamp is written as 0 and the record is kept.
  return records("AMSingleSportLog.plist",
                 {withSteps(monitorRecord("am-1", "05-12-2015 08:30:00")),
                  without(withSteps(monitorRecord("am-2", "05-12-2015 08:30:00")), {"TimeStamp"})},
                 "1234_10019Data.plist", {withSteps(convertedMonitorRecord("am-1", kMorning))});
}

OlderFile sleepReading() {
  Value reading =
      with(monitorRecord("sl-1", "05-12-2015 23:00:00"), {{"SleepLevel", 2}, {"TimeSectionID", "sec-1"}});
  // smallD names the device with a lowercase-d mDeviceId instead of mDeviceID and has no converted
  // entry, so that spelling is expected not to identify the device.
  Value smallD =
      with(without(with(reading, {{"DataID", "sl-2"}}), {"mDeviceID"}), {{"mDeviceId", "AM3-0001"}});
  return records(
      "AMSingleSleepLog.plist", {reading, smallD}, "1234_10021Data.plist",
      {with(convertedMonitorRecord("sl-1", kNight), {{"SleepLevel", 2}, {"TimeSectionID", "sec-1"}})});
}

// No time test: a record without "TimeStamp" is converted at 0.
OlderFile dailyActivity() {
  // Comment is empty text and is still expected in the converted entry, next to the other totals.
  std::initializer_list<std::pair<const std::string, Value>> totals = {
      {"Calories", 300},    {"StepLength", 70},   {"Steps", 8000},      {"PlanCalories", 400},
      {"PlanSteps", 10000}, {"City", "Shanghai"}, {"Weather", "sunny"}, {"Comment", ""}};
  return records("AMDaySportLog.plist", {without(with(monitorRecord("ds-1", ""), totals), {"TimeStamp"})},
                 "1234_10020Data.plist", {with(convertedMonitorRecord("ds-1", 0), totals)});
}

OlderFile sleepPeriod() {
  std::initializer_list<std::pair<const std::string, Value>> period = {
      {"Awake", 20},     {"DeepSleep", 120},         {"FallSleep", 15},
      {"Sleep", 400},    {"City", "Shanghai"},       {"Weather", "rain"},
      {"Comment", "ok"}, {"TimeSectionID", "sec-1"}, {"Nap", 0}};
  Value older = with(monitorRecord("ss-1", "05-12-2015 23:00:00"), period);
  older.set("SleepStartTime", "05-12-2015 23:00:00");
  older.set("SleepEndTime", "2015-05-13 06:45:00");  // year first: 0
  Value converted = with(with(convertedMonitorRecord("ss-1", kNight), period),
                         {{"SleepStartTime", kNight}, {"SleepEndTime", 0}});
  // ss-2 adds AwakenTimes, which is carried into its converted entry. Both records share the same
  // readable start and unreadable end.
  return records("AMSleepSectionLog.plist", {older, with(older, {{"DataID", "ss-2"}, {"AwakenTimes", 2}})},
                 "1234_10022Data.plist",
                 {converted, with(converted, {{"PhoneDataID", "ss-2"}, {"AwakenTimes", 2}})});
}

// One dictionary; the bottle number goes as its text.
OlderFile boundStrip() {
  Value older = dict({{"OpenDate", "05-12-2015 08:30:00"},
                      {"TimeZone", 8},
                      {"BottleId", 7},
                      {"StripCode", "C12"},
                      {"TS", 1431390608},
                      {"Unknown", "ignored"}});
  // Built without records() because the older file and the expected queue value are single
  // dictionaries, and the queue is a SyncData file. Unknown is dropped, and BottleId is expected
  // as text.
  return {std::string(kOlderUser) + "UserBinedBottleLog.plist", plistText(older), "1234_20011SyncData.plist",
          dict({{"OpenDate", kMorning},
                {"TimeZone", 8},
                {"BottleId", "7"},
                {"StripCode", "C12"},
                {"TS", 1431390608}})};
}

// One dictionary, written here as the phone wrote it.
OlderFile activityPlan() {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>PlanCalories</key>
	<integer>350</integer>
	<key>PlanDistance</key>
	<real>7.5</real>
	<key>PlanSteps</key>
	<integer>10000</integer>
	<key>TS</key>
	<integer>1431390609</integer>
	<key>Unknown</key>
	<string>ignored</string>
</dict>
</plist>
)";
  // The expected dictionary keeps every key except Unknown, with each value unchanged.
  return {std::string(kOlderUser) + "PlanLog.plist", xml, "1234_20005SyncData.plist",
          dict({{"PlanSteps", 10000}, {"PlanCalories", 350}, {"TS", 1431390609}, {"PlanDistance", 7.5}})};
}

// Like records() but with no user prefix: these files are shared rather than per user, and their
// queues are EqualSyncData files.
OlderFile shared(const std::string& name, Array older, const std::string& queueFile, Array queued) {
  return {name, plistText(Value(std::move(older))), queueFile, Value(std::move(queued))};
}

OlderFile stripsLeft() {
  Value full = dict({{"OpenDate", "05-12-2015 08:30:00"},
                     {"TimeZone", 8},
                     {"BottleId", "31"},
                     {"StripCode", "C12"},
                     {"ReduceLeft", 20},
                     {"DataID", "bn-1"}});
  // DataID keeps its own name here rather than becoming PhoneDataID, and OpenDate is converted to
  // a time while TimeZone passes through.
  Value converted = dict({{"DataID", "bn-1"},
                          {"ReduceLeft", 20},
                          {"OpenDate", kMorning},
                          {"TimeZone", 8},
                          {"BottleId", "31"},
                          {"StripCode", "C12"}});
  // bn-2 without ReduceLeft is kept with that key absent. The entry with an empty DataID and bn-4
  // with BottleId "0" have no converted entry.
  return shared("BottleNubLog.plist",
                {full, without(with(full, {{"DataID", "bn-2"}}), {"ReduceLeft"}),
                 with(full, {{"DataID", ""}}), with(full, {{"DataID", "bn-4"}, {"BottleId", "0"}})},
                "EqualSyncUser_30000EqualSyncData.plist",
                {converted, without(with(converted, {{"DataID", "bn-2"}}), {"ReduceLeft"})});
}

OlderFile stripCountSetting() {
  Value full = dict({{"OpenDate", "05-12-2015 08:30:00"},
                     {"TimeZone", 8},
                     {"BottleId", 31},
                     {"StripCode", "C12"},
                     {"StripNumber", 25},
                     {"StripTS", "05-12-2015 23:00:00"}});
  Value converted = dict({{"StripNumber", 25},
                          {"OpenDate", kMorning},
                          {"TimeZone", 8},
                          {"BottleId", "31"},
                          {"StripCode", "C12"},
                          {"StripTS", kNight}});
  // The numeric BottleId is expected as text, so 31 becomes "31". The variant with BottleId 32 and
  // no StripNumber is kept without it, and the one with an empty StripCode is dropped.
  return shared(
      "SetBottleNubLog.plist",
      {full, without(with(full, {{"BottleId", 32}}), {"StripNumber"}), with(full, {{"StripCode", ""}})},
      "EqualSyncUser_30002EqualSyncData.plist",
      {converted, without(with(converted, {{"BottleId", "32"}}), {"StripNumber"})});
}

// The older values exactly; a set time kept as a date goes as its whole seconds.
OlderFile lowDeviceTime() {
  Value full = dict({{"DeviceType", "PO3"},
                     {"TimeZone", 8},
                     {"TimeOfAppSetLow", 1431390610},
                     {"mDeviceId", "PO3-0001"},
                     {"Unknown", "ignored"}});
  Value converted = without(full, {"Unknown"});
  // The entry without mDeviceId has no converted counterpart. The third holds TimeOfAppSetLow as a
  // date with a fraction and is expected as the same whole-second integer as the first.
  return shared("LowMachineTimeLog.plist",
                {full, without(full, {"mDeviceId"}),
                 with(full, {{"mDeviceId", "PO3-0002"}, {"TimeOfAppSetLow", platform::Date{1431390610.7}}})},
                "EqualSyncUser_30001EqualSyncData.plist",
                {converted, with(converted, {{"mDeviceId", "PO3-0002"}})});
}

}  // namespace

// The reference blood-pressure record, also used inside this file by bloodPressure(). Its exact
// conversion is the first converted entry that function expects.
Value olderBloodPressure() {
  return dict({{"MDate", "05-12-2015"},
               {"MTime", "08:30:00"},
               {"BPL", 4},
               {"HP", 128},
               {"HR", 72},
               {"IsArr", 0},
               {"LP", 84},
               {"WL", "12,40,88"},
               {"MeasureType", 1},
               {"Note", "after a walk"},
               {"mDeviceId", "8CDE52A1B2C3"},
               {"DeviceType", "KA10L"},
               {"DataID", "bp-1"},
               {"Lat", kLat},
               {"Lon", kLon},
               {"TS", 1431390700},
               {"ChangeType", 1},
               // Read by no blood-pressure record.
               {"BottleId", 9},
               {"Unknown", "ignored"}});
}

// Serves both as the queue file's prior contents, written by writeOlderPendingLibrary, and as the
// head of the expected blood-pressure queue, so those two uses always agree.
Array bloodPressureQueuedBefore() {
  auto entry = [](const char* id) {
    return dict({{"PhoneDataID", id}, {"ChangeType", 1}, {"HP", 120}, {"LP", 80}, {"HR", 70}});
  };
  return {entry("queued-1"), entry("queued-2")};
}

// Twenty-one older files, one per builder. Each call builds every value afresh.
std::vector<OlderFile> olderPendingLibrary() {
  return {bloodPressure(),  bloodGlucose(),    weightScale(),     foodEaten(),     sportDone(),
          weightPlan(),     insulinInjected(), customFood(),      favouriteFood(), customSport(),
          favouriteSport(), bloodOxygen(),     activityReading(), sleepReading(),  dailyActivity(),
          sleepPeriod(),    boundStrip(),      activityPlan(),    stripsLeft(),    stripCountSetting(),
          lowDeviceTime()};
}

void writeLibraryFile(const std::string& name, const std::string& bytes) {
  // Plain writes: a fixture needs no flush.
  std::ofstream out(platform::AppDirectories::library() / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed write stops only this function. The caller continues unless it checks for a fatal
  // failure.
  ASSERT_TRUE(out.flush()) << name;
}

void writeOlderPendingLibrary() {
  for (const OlderFile& file : olderPendingLibrary()) writeLibraryFile(file.name, file.content);
  // Written after the older files, and not taken from OlderFile, whose queue fields hold only
  // expectations.
  writeLibraryFile("1234_10000Data.plist", plistText(Value(bloodPressureQueuedBefore())));
}

std::vector<std::string> libraryFileNames() {
  return nxtest::foldedLibraryFileNames();
}

// Folds the queues first so a queue's pending entries are in the file. A missing or unreadable
// file gives a default Value.
Value libraryFile(const std::string& name) {
  foldQueuesIn(platform::AppDirectories::library());
  return platform::readPropertyListFile(platform::AppDirectories::library() / name).value_or(Value());
}

// Gives empty text when the value cannot be written as XML, so that fixture file would be written
// empty.
std::string plistText(const Value& root) {
  return platform::propertyListXml(root).value_or("");
}

}  // namespace nxtest
