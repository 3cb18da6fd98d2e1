#include "Cloud4Function/actionlog/conversion/OlderPendingFiles.h"

#include "Cloud4Function/actionlog/conversion/OlderRecordKinds.h"
#include "Cloud4Function/actionlog/files/ActionLogNames.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"
#include "platform/foundation/AppDirectories.h"

std::optional<std::filesystem::path> OlderPendingFile::path(const std::string& userID) const {
  if (!perUser) return platform::AppDirectories::library() / name;
  // The same check as every name of today's queue: the id must not be able to reach outside the folder.
  if (!ActionLogNames::isAcceptableOwner(userID)) return std::nullopt;
  return platform::AppDirectories::library() / (userID + name);
}

namespace {

using Kind = const RecordKind& (*)();
using Q = OlderPendingFile::Queue;

// A user's array of records for the ActionLogFile of `dataType`.
OlderPendingFile userRecords(const char* suffix, int dataType, Kind kind) {
  return {suffix, true, false, Q::ActionLog, dataType, kind, {}};
}

// A user's one record for the SyncLogFile of `syncType`, known by the values it keeps as the older one had
// them.
OlderPendingFile userRecord(const char* suffix, int syncType, Kind kind, std::vector<std::string> identity) {
  return {suffix, true, true, Q::SyncLog, syncType, kind, std::move(identity)};
}

// Rows of every user for the EqualSyncLogFile of `equalSyncType`.
OlderPendingFile sharedRows(const char* name, int equalSyncType, Kind kind) {
  return {name, false, false, Q::EqualSyncLog, equalSyncType, kind, {}};
}

}  // namespace

const std::vector<OlderPendingFile>& olderPendingFiles() {
  namespace K = OlderRecordKinds;
  static const std::vector<OlderPendingFile> files = {
      userRecords("MeasureDataBPLog.plist", 0, K::bloodPressure),
      userRecords("MeasureDataBGLog.plist", 4, K::bloodGlucose),
      userRecords("MeasureDataWeightLog.plist", 2, K::weightScale),
      userRecords("RecordDataFoodLog.plist", 6, K::foodEaten),
      userRecords("RecordDataSportLog.plist", 7, K::sportDone),
      userRecords("RecordDataWPLog.plist", 8, K::weightPlan),
      userRecords("RecordDataInsulinLog.plist", 10, K::insulinInjected),
      userRecords("DatabaseCFLog.plist", 11, K::customFood),
      userRecords("DatabaseLFLog.plist", 12, K::favouriteFood),
      userRecords("DatabaseCSLog.plist", 13, K::customSport),
      userRecords("DatabaseLSLog.plist", 14, K::favouriteSport),
      userRecords("MeasureDataBoLog.plist", 16, K::bloodOxygen),
      userRecords("AMSingleSportLog.plist", 19, K::activityReading),
      userRecords("AMSingleSleepLog.plist", 21, K::sleepReading),
      userRecords("AMDaySportLog.plist", 20, K::dailyActivity),
      userRecords("AMSleepSectionLog.plist", 22, K::sleepPeriod),
      userRecord("UserBinedBottleLog.plist", 11, K::boundStrip, {"TimeZone", "BottleId", "StripCode", "TS"}),
      // The older plan already holds exactly the keys of today's record.
      userRecord("PlanLog.plist", 5, RecordKinds::activityPlanSync,
                 {"PlanSteps", "PlanCalories", "TS", "PlanDistance"}),
      sharedRows("BottleNubLog.plist", 0, K::stripsLeft),
      sharedRows("SetBottleNubLog.plist", 2, K::stripCountSetting),
      sharedRows("LowMachineTimeLog.plist", 1, K::lowDeviceTime),
  };
  return files;
}
