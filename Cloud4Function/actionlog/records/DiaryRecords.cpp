/*
 * Builds the cloud record kinds of the food and sport diaries. Each kind's table is a six-field
 * frame (change type, change and create times, position, time zone) placed in front of the kind's
 * own fields, and buildRecords turns it into one cloud record per local record. Frames and kinds
 * are function-local statics, so each table is made once, on first use, and later calls return the
 * same object. No kind here sets an IncompleteRecord rule, so each keeps FailsTheCall: one local
 * record lacking any required field fails the whole call.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;

// Shared by the food and sport diary records; the food records read "timeZone", the sport records "timezone".
std::vector<RecordField> diaryFrame(const char* timeZoneKey) {
  return {
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "inputTimeStamp"),
      F::date("PhoneCreateTime", "timeStamp"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", timeZoneKey),
  };
}

const std::vector<RecordField>& foodFrame() {
  // Built once, on the first call; joinFields takes its first argument by value, so each food kind
  // gets its own copy of this vector.
  static const std::vector<RecordField> frame = diaryFrame("timeZone");
  return frame;
}

const std::vector<RecordField>& sportFrame() {
  static const std::vector<RecordField> frame = diaryFrame("timezone");
  return frame;
}

// A fresh field on each call. "custom" gives 1, and any other value, a missing one included, gives
// 0, so SourceKind is never missing.
RecordField foodSourceKind() {
  return F::derived("SourceKind", derive::customSourceKind("sourceKind"));
}

}  // namespace

// PhoneCreateTime and MeasureTime both read "timeStamp", so they carry the same whole seconds. A
// missing or non-date stamp leaves both out, and because both are required the call fails.
const RecordKind& RecordKinds::foodEaten() {
  static const RecordKind kind{
      joinFields(foodFrame(), {
                                  F::copied("PhoneDataID", "foodDailyID"),
                                  F::copied("FoodKind", "foodKind"),
                                  F::copied("FoodName", "foodName"),
                                  F::copied("AmountFood", "amountFood"),
                                  F::copied("UnitCalore", "unitCalore"),
                                  F::date("MeasureTime", "timeStamp"),
                                  F::copied("UnitCarbohydrates", "unitCarbohydrates"),
                                  foodSourceKind(),
                                  F::copied("SourceID", "foodRecordID"),
                              })};
  return kind;
}

// SportEndTime is sportTime plus amountSportTime minutes. Example: a start at 1000 s with 30
// minutes gives 2800. With no start date the end is missing, and being required it fails the call.
const RecordKind& RecordKinds::sportDone() {
  // For SourceKind, the first listed text gives 2, "custom" gives 1 and anything else gives 0, so
  // this field is never missing.
  static const RecordKind kind{joinFields(
      sportFrame(),
      {
          F::copied("PhoneDataID", "sportDailyID"),
          F::copied("SportName", "sportName"),
          F::date("SportStartTime", "sportTime"),
          F::derived("SportEndTime", derive::sportEnd("sportTime", "amountSportTime")),
          F::copied("UnitCalore", "unitCalore"),
          F::derived("SourceKind", derive::codeOf("sourceKind", {{"DarivaZevivaz", 2}, {"custom", 1}})),
          F::copied("SourceID", "sportRecordID"),
      })};
  return kind;
}

// Unlike the eaten-food kind, this one has no FoodKind, MeasureTime, SourceKind or SourceID.
const RecordKind& RecordKinds::customFood() {
  static const RecordKind kind{
      joinFields(foodFrame(), {
                                  F::copied("PhoneDataID", "customFoodID"),
                                  F::copied("FoodName", "foodName"),
                                  F::copied("AmountFood", "amountFood"),
                                  F::copied("UnitCalore", "unitCalore"),
                                  F::copied("UnitCarbohydrates", "unitCarbohydrates"),
                              })};
  return kind;
}

// Sends the kind and the amount but no FoodName, alongside the frame and the source kind.
const RecordKind& RecordKinds::favouriteFood() {
  static const RecordKind kind{joinFields(foodFrame(), {
                                                           F::copied("PhoneDataID", "favoriteFoodID"),
                                                           F::copied("FoodKind", "foodKind"),
                                                           F::copied("AmountFood", "amountFood"),
                                                           foodSourceKind(),
                                                       })};
  return kind;
}

// The last start and end are the time the record is made, not the sport's own times.
const RecordKind& RecordKinds::customSport() {
  static const RecordKind kind{joinFields(sportFrame(), {
                                                            F::copied("PhoneDataID", "customSportID"),
                                                            F::copied("SportName", "sportName"),
                                                            F::copied("AmountTimeSpan", "amountSportTime"),
                                                            F::derived("LastStartTime", derive::now()),
                                                            F::derived("LastEndTime", derive::now()),
                                                            F::copied("UnitCalore", "unitCalore"),
                                                        })};
  return kind;
}
