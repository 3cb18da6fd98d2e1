/*
 * Declares the plan record kinds. The blood-pressure, activity and blood-glucose plans share a
 * frame made of phoneRecordFrame plus StartTime and EndTime, while the weight plan lists its own
 * fields. Frames and kinds are function-local statics built once, on their first call. Every field
 * written here is required, so under the default FailsTheCall rule one local plan lacking a value
 * fails the call; only PlanName has a fallback.
 */
#include "Cloud4Function/actionlog/records/RecordFrames.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;

// Shared by the blood-pressure, activity and blood-glucose plans.
const std::vector<RecordField>& planFrame() {
  static const std::vector<RecordField> frame =
      joinFields(phoneRecordFrame(), {F::date("StartTime", "startTime"), F::date("EndTime", "endTime")});
  return frame;
}

// High, middle and low glucose of each period; the cloud key is the local one with a capital first letter.
std::vector<RecordField> glucoseTargets() {
  std::vector<RecordField> targets;
  // Makes nine fields in period order. The capital comes from shifting the first letter from 'a'
  // to 'A', which works only for a lower-case ASCII first letter, as each period has. Example:
  // "beforeDinner_HBG" is sent as "BeforeDinner_HBG".
  for (const char* period : {"beforeDinner", "afterDinner", "night"}) {
    for (const char* level : {"HBG", "MBG", "LBG"}) {
      std::string sourceKey = std::string(period) + "_" + level;
      std::string cloudKey = sourceKey;
      cloudKey[0] = static_cast<char>(cloudKey[0] - 'a' + 'A');
      targets.push_back(F::copied(cloudKey, sourceKey));
    }
  }
  return targets;
}

}  // namespace

const RecordKind& RecordKinds::bloodPressurePlan() {
  static const RecordKind kind{joinFields(planFrame(), {
                                                           F::copied("TargetHP", "targetHP"),
                                                           F::copied("TargetLP", "targetLP"),
                                                       })};
  return kind;
}

const RecordKind& RecordKinds::activityPlan() {
  static const RecordKind kind{joinFields(planFrame(), {
                                                           F::copied("PlanSteps", "planSteps"),
                                                           F::copied("PlanCalories", "planCalories"),
                                                           F::copied("PlanDistance", "planDistance"),
                                                       })};
  return kind;
}

const RecordKind& RecordKinds::bloodGlucosePlan() {
  static const RecordKind kind{joinFields(planFrame(), glucoseTargets())};
  return kind;
}

const RecordKind& RecordKinds::weightPlan() {
  static const RecordKind kind{{
      F::copied("PhoneDataID", "planID"),
      F::derived("PlanName",
                 [](const platform::Value& local) -> std::optional<platform::Value> {
                   // A null planName becomes "", so PlanName is never missing. Any other value,
                   // not only text, is sent as it is.
                   const platform::Value& name = local["planName"];
                   return name.isNull() ? platform::Value("") : name;
                 }),
      F::date("StartTime", "startDate"),
      F::date("EndTime", "endDate"),
      F::copied("StartWeight", "startWeight"),
      F::copied("TargetWeight", "targetWeight"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "planModifyDate"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::date("PhoneCreateTime", "createDate"),
  }};
  return kind;
}
