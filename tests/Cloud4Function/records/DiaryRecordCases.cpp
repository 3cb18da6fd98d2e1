/*
 * Builds the food and sport diary record cases. diaryEntry and diaryRecord give the shared input
 * frame and its expected fields; foodEaten and sportDone add each kind's keys plus an optional
 * source kind and duration. The two case builders pair these with type 6 or 7 and a file name.
 * diaryRecordCases lists the mapped food and sport cases first, then inputs with no expected
 * record, then custom food, favourite food and custom sport entries built directly on the frame.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Date;
using platform::Value;

// The diary frame of a food ("timeZone") or sport ("timezone") entry.
Value diaryEntry(const char* timeZoneKey) {
  // The caller picks the spelling of the time zone key: food uses timeZone and sport uses
  // timezone. The swapped spellings appear in the list as cases with nothing expected.
  return Value::makeDictionary({{"inputTimeStamp", Date{1434330000.2}},
                                {"timeStamp", Date{1434326400.6}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {timeZoneKey, 8}});
}

// Expected frame: inputTimeStamp 1434330000.2 becomes LastChangeTime 1434330000, and timeStamp
// 1434326400.6 becomes PhoneCreateTime 1434326400, both truncated. The change type defaults to 1;
// custom food passes 2.
Value diaryRecord(int changeType = 1) {
  return Value::makeDictionary({{"ChangeType", changeType},
                                {"LastChangeTime", 1434330000},
                                {"PhoneCreateTime", 1434326400},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8}});
}

Value foodEaten(const Value& sourceKind) {
  Value food = with(diaryEntry("timeZone"), {{"foodDailyID", "fd-1"},
                                             {"foodKind", 3},
                                             {"foodName", "rice"},
                                             {"amountFood", 150},
                                             {"unitCalore", 1.16},
                                             {"unitCarbohydrates", 0.26},
                                             {"foodRecordID", "food-9"}});
  // A null sourceKind leaves the key out entirely rather than storing a null.
  if (!sourceKind.isNull()) food.set("sourceKind", sourceKind);
  return food;
}

// foodRecordID comes back as SourceID, the time stamp appears a second time as MeasureTime, and
// SourceKind is the code the case expects.
Value foodEatenRecord(int sourceKind) {
  return with(diaryRecord(), {{"PhoneDataID", "fd-1"},
                              {"FoodKind", 3},
                              {"FoodName", "rice"},
                              {"AmountFood", 150},
                              {"UnitCalore", 1.16},
                              {"MeasureTime", 1434326400},
                              {"UnitCarbohydrates", 0.26},
                              {"SourceKind", sourceKind},
                              {"SourceID", "food-9"}});
}

// A sport starting 1,000,000 s after 1970.
Value sportDone(const Value& sourceKind, const Value& minutes) {
  // sportTime 1000000.4 is the sport's start.
  Value sport = with(diaryEntry("timezone"), {{"sportDailyID", "sd-1"},
                                              {"sportName", "walking"},
                                              {"sportTime", Date{1000000.4}},
                                              {"unitCalore", 4.2},
                                              {"sportRecordID", "sport-9"}});
  if (!sourceKind.isNull()) sport.set("sourceKind", sourceKind);
  // Minutes are optional; with none given, the case expects the end to equal the start.
  if (!minutes.isNull()) sport.set("amountSportTime", minutes);
  return sport;
}

// The expected sport starts at 1000000 with the fraction cut. Unlike food, it carries no
// MeasureTime.
Value sportDoneRecord(int sourceKind, std::int64_t end) {
  return with(diaryRecord(), {{"PhoneDataID", "sd-1"},
                              {"SportName", "walking"},
                              {"SportStartTime", 1000000},
                              {"SportEndTime", end},
                              {"UnitCalore", 4.2},
                              {"SourceKind", sourceKind},
                              {"SourceID", "sport-9"}});
}

// Favourite food, listed below, is not built here: it expects foodName left out and "custom" as
// SourceKind 1. Custom sport expects amountSportTime as AmountTimeSpan, and both of its last times
// as kBuildWholeSeconds rather than any input time.
RecordCase foodEatenCase(const std::string& name, const Value& sourceKind, int code) {
  return {.name = name,
          .type = 6,
          .input = Value::makeArray({foodEaten(sourceKind)}),
          .expected = Value::makeArray({foodEatenRecord(code)}),
          .fileName = "52341_10006Data.plist"};
}

// The end adds 60 s per minute to the start: 30 minutes give 1001800 and the text "45" gives
// 1002700. 30.9 minutes also give 1001800, not 1001854, so the minutes are cut to 30 first.
RecordCase sportDoneCase(const std::string& name, const Value& sourceKind, const Value& minutes, int code,
                         std::int64_t end) {
  return {.name = name,
          .type = 7,
          .input = Value::makeArray({sportDone(sourceKind, minutes)}),
          .expected = Value::makeArray({sportDoneRecord(code, end)}),
          .fileName = "52341_10007Data.plist"};
}

}  // namespace

// custom gives source code 1 for both food and sport. The sport source word gives 0 for food but 2
// for sport, and no source, a number or "other" gives 0. 1<<62 minutes times 60 is past the 64-bit
// range; that case, like a missing start or a swapped time zone spelling, expects nothing.
std::vector<RecordCase> diaryRecordCases() {
  return {
      foodEatenCase("FoodEatenOfCustomSource", "custom", 1),
      foodEatenCase("FoodEatenOfTheSportSourceWord", "DarivaZevivaz", 0),
      foodEatenCase("FoodEatenWithoutSource", Value(), 0),
      foodEatenCase("FoodEatenWithANumberAsSource", 1, 0),
      sportDoneCase("SportDoneOfTheSportSourceFor30Minutes", "DarivaZevivaz", 30, 2, 1001800),
      sportDoneCase("SportDoneOfCustomSourceFor30Point9Minutes", "custom", 30.9, 1, 1001800),
      sportDoneCase("SportDoneWithoutSourceOrDuration", Value(), Value(), 0, 1000000),
      sportDoneCase("SportDoneForMinutesGivenAsText", "other", "45", 0, 1002700),
      {.name = "SportDoneWithoutStart",
       .type = 7,
       .input = Value::makeArray({without(sportDone("custom", 30), {"sportTime"})})},
      {.name = "SportDoneForAnImpossibleNumberOfMinutes",
       .type = 7,
       .input = Value::makeArray({sportDone("custom", Value(std::int64_t{1} << 62))})},
      {.name = "SportDoneWithTimeZoneInCapitals",
       .type = 7,
       .input = Value::makeArray({with(without(sportDone("custom", 30), {"timezone"}), {{"timeZone", 8}})})},
      {.name = "FoodEatenWithTimezoneInLowerCase",
       .type = 6,
       .input = Value::makeArray({with(without(foodEaten("custom"), {"timeZone"}), {{"timezone", 8}})})},
      {.name = "CustomFood",
       .type = 11,
       .input = Value::makeArray({with(diaryEntry("timeZone"), {{"customFoodID", "cf-1"},
                                                                {"foodName", "dumplings"},
                                                                {"amountFood", 100},
                                                                {"unitCalore", 2.5},
                                                                {"unitCarbohydrates", 0.3}})}),
       .expected = Value::makeArray({with(diaryRecord(2), {{"PhoneDataID", "cf-1"},
                                                           {"FoodName", "dumplings"},
                                                           {"AmountFood", 100},
                                                           {"UnitCalore", 2.5},
                                                           {"UnitCarbohydrates", 0.3}})}),
       .fileName = "52341_10011Data.plist",
       .changeType = 2},
      {.name = "FavouriteFood",
       .type = 12,
       .input = Value::makeArray({with(diaryEntry("timeZone"), {{"favoriteFoodID", "ff-1"},
                                                                {"foodKind", 3},
                                                                {"amountFood", 200},
                                                                {"sourceKind", "custom"},
                                                                {"foodName", "not sent"}})}),
       .expected = Value::makeArray(
           {with(diaryRecord(),
                 {{"PhoneDataID", "ff-1"}, {"FoodKind", 3}, {"AmountFood", 200}, {"SourceKind", 1}})}),
       .fileName = "52341_10012Data.plist"},
      {.name = "CustomSportLastDoneWhenBuilt",
       .type = 13,
       .input = Value::makeArray({with(diaryEntry("timezone"), {{"customSportID", "cs-1"},
                                                                {"sportName", "tai chi"},
                                                                {"amountSportTime", 40},
                                                                {"unitCalore", 3.1}})}),
       .expected = Value::makeArray({with(diaryRecord(), {{"PhoneDataID", "cs-1"},
                                                          {"SportName", "tai chi"},
                                                          {"AmountTimeSpan", 40},
                                                          {"LastStartTime", kBuildWholeSeconds},
                                                          {"LastEndTime", kBuildWholeSeconds},
                                                          {"UnitCalore", 3.1}})}),
       .fileName = "52341_10013Data.plist"},
  };
}

}  // namespace nxtest
