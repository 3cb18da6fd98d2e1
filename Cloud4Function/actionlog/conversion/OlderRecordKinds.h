#pragma once
// The previous cloud generation's pending records and the current records they become, as field tables of
// the record builder: each table names the older keys it reads (any other key is ignored) and the current
// key each becomes. An older record that fails a table's tests is left out; the others are converted. Each
// comment names the converter operation the table stands for.

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

namespace OlderRecordKinds {

// Measurements, into ActionLogFiles.
const RecordKind& bloodPressure();  // convertBPArray
const RecordKind& bloodGlucose();   // convertBGArray
const RecordKind& weightScale();    // convertScaleArray
const RecordKind& bloodOxygen();    // convertBOArray

// Activity and sleep monitor records, into ActionLogFiles.
const RecordKind& activityReading();  // convertSportDetailArray
const RecordKind& dailyActivity();    // convertSportDayArray
const RecordKind& sleepReading();     // convertSleepDetailArray
const RecordKind& sleepPeriod();      // convertSleepSectionArray

// Diary records, into ActionLogFiles.
const RecordKind& foodEaten();        // convertEatFoodArray
const RecordKind& sportDone();        // convertDoSportArray
const RecordKind& weightPlan();       // convertWeightPlanArray
const RecordKind& insulinInjected();  // convertInjectInsulinArray
const RecordKind& customFood();       // convertDefineFoodArray
const RecordKind& favouriteFood();    // convertLoveFoodArray
const RecordKind& customSport();      // convertDefineSportArray
const RecordKind& favouriteSport();   // convertLoveSportArray

// State records: a user's bound strip into a SyncLogFile, shared rows into EqualSyncLogFiles. The older
// activity plan (convertAMPlan) already has the keys of today's record and goes through its table
// (RecordKinds::activityPlanSync).
const RecordKind& boundStrip();         // convertUserBinedStrip
const RecordKind& stripsLeft();         // convertBottleLeftNubArray
const RecordKind& stripCountSetting();  // convertSetBottleLeftNubArray
const RecordKind& lowDeviceTime();      // convertLowMachineTimeArray

}  // namespace OlderRecordKinds
