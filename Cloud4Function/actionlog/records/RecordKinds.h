#pragma once
// Every record the upload queue makes, as a field table of the record builder. The dispatch picks one by
// type; each comment names the builder operation the record stands for.

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

namespace RecordKinds {

// Upload records of the ActionLogFiles, built per call with the call's change type.
const RecordKind& bloodPressure();       // addBPActionLogWithData
const RecordKind& weightPlan();          // addWeightPlanActionLogWithData
const RecordKind& bloodPressurePlan();   // addBPPlanActionLogWithData
const RecordKind& activityPlan();        // addNewAMPlanActionLogWithData
const RecordKind& bloodGlucosePlan();    // addBGPlanActionLogWithData
const RecordKind& scaleMeasurement();    // addScaleActionLogWithData
const RecordKind& glucoseMeasurement();  // addBGActionLogWithData
// addGHDataActionLogWithData, addGTGDataActionLogWithData, addHDLCGDataActionLogWithData and
// addLDLCGDataActionLogWithData: one record; its data type tells which value it holds.
const RecordKind& laboratoryValue();
const RecordKind& foodEaten();           // addEatFoodActionLogWithData
const RecordKind& sportDone();           // addDoSportActionLogWithData
const RecordKind& customFood();          // addDefineFoodActionLogWithData
const RecordKind& favouriteFood();       // addLoveFoodActionLogWithData
const RecordKind& customSport();         // addDefineSportActionLogWithData
const RecordKind& medicineTaken();       // addEatMedRecordActionLogWithData
const RecordKind& insulinInjected();     // addInjectInsulinActionLogWithData
const RecordKind& dialogueMessage();     // addDialogueActionLogWithData
const RecordKind& receivedDevice();      // addReceiveDeviceActionLogWithData
const RecordKind& satisfactionRating();  // addSatisfactionActionLogWithData
const RecordKind& serviceStatus();       // addServiceStatusActionLogWithData
const RecordKind& suggestion();          // addSuggestFeedbackActionLogWithData
const RecordKind& activityReading();     // addAMSportDetailActionLogWithData
const RecordKind& dailyActivityTotal();  // addAMSportDayActionLogWithData
const RecordKind& sleepReading();        // addAMSleepDetailActionLogWithData
const RecordKind& sleepPeriodReport();   // addAMSleepSectionActionLogWithData
const RecordKind& workout();             // addWorkoutActionLogWithData
const RecordKind& bloodOxygen();         // addBOActionLogWithData
const RecordKind& bodyTemperature();     // addTemperatureActionLogWithData
const RecordKind& upgradeConsent();      // addUpdateQRDeviceActionLogWithData (leaves incomplete records out)
const RecordKind& favouriteSport();      // addLoveSportActionLogWithData
const RecordKind& ownMedicine();         // addUserMedActionLogWithData
const RecordKind& audioOrImageFile();    // addAudioImageActionLogWithData

// Records of the SyncLogFiles: one local dictionary gives one record, or none when it is incomplete.
const RecordKind& activityPlanSync();   // addUserAMPlan
const RecordKind& weightPlanSync();     // addUserPlanWeight
const RecordKind& sleepTimePlanSync();  // addUserPlanSleepTime
const RecordKind& boundStrip();         // addUserBinedStrip
const RecordKind& boundDevice();        // addUserBinedDevice

// Rows of the EqualSyncLogFiles; incomplete local records are left out.
const RecordKind& stripBottleCount();     // addBGBottleNubActionLogWithData
const RecordKind& deviceSetTime();        // addPOSyncTSActionLogWithData
const RecordKind& stripBottleCountSet();  // addSetBGBottleNubActionLogWithData

}  // namespace RecordKinds
