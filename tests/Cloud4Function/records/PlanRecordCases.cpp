/*
 * Builds the table-driven cases for plan records. Each case pairs a data type with the phone-side
 * dictionaries it takes in and, where set, the cloud-side records expected back and the plist they
 * land in. One shared plan frame and its record twin are widened with with() and narrowed with
 * without(), so each case changes one field at a time. Expected records give the lower camel-case
 * keys a capital first letter and carry dates as whole seconds. Cases that set only an input leave
 * expected and fileName unset.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Array;
using platform::Date;
using platform::Value;

// Phone-side fields shared by the blood pressure, activity and glucose plans; the "unread" entry
// has no counterpart in planFrameRecord, so it is left out of every expected plan record.
Value planFrame() {
  return Value::makeDictionary({{"dataID", "plan-1"},
                                {"lastChangeTime", Date{1434330000.2}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timeZone", 8},
                                {"phoneCreateTime", Date{1434326000.9}},
                                {"startTime", Date{1434326400.6}},
                                {"endTime", Date{1436918400}},
                                {"unread", "not sent"}});
}

// Cloud-side twin of planFrame: dataID becomes PhoneDataID and each Date is cut to whole seconds
// by dropping the fraction, not rounding, so 1434326000.9 becomes 1434326000. The change type is a
// parameter because the blood pressure case sets changeType 3 and expects 3, while the cases that
// set no changeType expect 1.
Value planFrameRecord(int changeType) {
  return Value::makeDictionary({{"PhoneDataID", "plan-1"},
                                {"ChangeType", changeType},
                                {"LastChangeTime", 1434330000},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"PhoneCreateTime", 1434326000},
                                {"StartTime", 1434326400},
                                {"EndTime", 1436918400}});
}

// targetHP and targetLP come back as TargetHP and TargetLP, added on top of the shared frame
// record.
Value bloodPressurePlan() {
  return with(planFrame(), {{"targetHP", 135}, {"targetLP", 85}});
}

// The night values are strings and stay strings in the expected record, while the six dinner
// values are numbers, so each value keeps its own type.
Value glucosePlan() {
  return with(planFrame(), {{"beforeDinner_HBG", 7.0},
                            {"beforeDinner_MBG", 5.6},
                            {"beforeDinner_LBG", 3.9},
                            {"afterDinner_HBG", 10.0},
                            {"afterDinner_MBG", 7.8},
                            {"afterDinner_LBG", 4.4},
                            {"night_HBG", "8"},
                            {"night_MBG", "6"},
                            {"night_LBG", "4"}});
}

// Uses key names of its own: startDate, planModifyDate and createDate map to StartTime,
// LastChangeTime and PhoneCreateTime, and the lower-case "timezone" maps to TimeZone.
Value weightPlan() {
  return Value::makeDictionary({{"planID", "wp-1"},
                                {"planName", "summer"},
                                {"startDate", Date{1434326400.6}},
                                {"endDate", Date{1436918400}},
                                {"startWeight", 72.5},
                                {"targetWeight", 68},
                                {"planModifyDate", Date{1434330000.2}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"createDate", Date{1434326000.9}}});
}

// The name is a parameter because WeightPlan expects "summer" for the full plan and an empty
// PlanName for the copy without planName, so a missing name gives an empty string, not a missing
// key.
Value weightPlanRecord(const Value& name) {
  return Value::makeDictionary({{"PhoneDataID", "wp-1"},
                                {"PlanName", name},
                                {"StartTime", 1434326400},
                                {"EndTime", 1436918400},
                                {"StartWeight", 72.5},
                                {"TargetWeight", 68},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"PhoneCreateTime", 1434326000}});
}

}  // namespace

// File names follow the type as 10000 plus the type after a fixed prefix, so type 40 gives
// "52341_10040Data.plist" and type 8 gives "52341_10008Data.plist".
std::vector<RecordCase> planRecordCases() {
  return {
      {.name = "BloodPressurePlan",
       .type = 40,
       .input = Value::makeArray({bloodPressurePlan()}),
       .expected = Value::makeArray({with(planFrameRecord(3), {{"TargetHP", 135}, {"TargetLP", 85}})}),
       .fileName = "52341_10040Data.plist",
       .changeType = 3},
      {.name = "ActivityPlan",
       .type = 42,
       .input = Value::makeArray(
           {with(planFrame(), {{"planSteps", 10000}, {"planCalories", 350.5}, {"planDistance", "8 km"}})}),
       .expected = Value::makeArray({with(
           planFrameRecord(1), {{"PlanSteps", 10000}, {"PlanCalories", 350.5}, {"PlanDistance", "8 km"}})}),
       .fileName = "52341_10042Data.plist"},
      {.name = "BloodGlucosePlan",
       .type = 44,
       .input = Value::makeArray({glucosePlan()}),
       .expected = Value::makeArray({with(planFrameRecord(1), {{"BeforeDinner_HBG", 7.0},
                                                               {"BeforeDinner_MBG", 5.6},
                                                               {"BeforeDinner_LBG", 3.9},
                                                               {"AfterDinner_HBG", 10.0},
                                                               {"AfterDinner_MBG", 7.8},
                                                               {"AfterDinner_LBG", 4.4},
                                                               {"Night_HBG", "8"},
                                                               {"Night_MBG", "6"},
                                                               {"Night_LBG", "4"}})}),
       .fileName = "52341_10044Data.plist"},
      {.name = "WeightPlan",
       .type = 8,
       .input = Value::makeArray({weightPlan(), without(weightPlan(), {"planName"})}),
       .expected = Value::makeArray({weightPlanRecord("summer"), weightPlanRecord("")}),
       .fileName = "52341_10008Data.plist"},
      {.name = "BloodPressurePlanStartingAtANumber",
       .type = 40,
       .input = Value::makeArray({with(bloodPressurePlan(), {{"startTime", 1434326400}})})},
      {.name = "WeightPlanWithTimeZoneInCapitals",
       .type = 8,
       .input = Value::makeArray({with(without(weightPlan(), {"timezone"}), {{"timeZone", 8}})})},
      {.name = "BloodPressurePlanWithTimezoneInLowerCase",
       .type = 40,
       .input = Value::makeArray({with(without(bloodPressurePlan(), {"timeZone"}), {{"timezone", 8}})})},
      {.name = "GlucosePlanMissingOneValueAfterACompletePlan",
       .type = 44,
       .input = Value::makeArray({glucosePlan(), without(glucosePlan(), {"afterDinner_MBG"})})},
  };
}

}  // namespace nxtest
