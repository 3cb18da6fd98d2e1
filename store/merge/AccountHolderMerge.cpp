/*
 * Merges one downloaded page of the account holder's readings into that user's store and pushes
 * the newly inserted readings to the health store. The entry point looks up the owner by cloud
 * user number and reads the health permission. It then applies the page changes, with checkOnePlan
 * and setOnePlan as the update rules and the owner's add and remove as the attach and detach
 * steps. It saves the context and exports only after a successful save. On the last page it posts
 * the refresh notifications whatever the merge did.
 */
#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/health/HealthTypes.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/health/NXHealthKithManage.h"
#include "store/merge/CloudRecordFields.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/merge/PageChanges.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"

namespace {

using cloudmerge::Readings;

// The new readings of a page that are still the owner's, written to the health store as permitted, each
// kind in one batch that leaves out what the store holds already.
void exportNewReadings(const Readings& inserted, const std::shared_ptr<User>& owner, int permission) {
  // Only kBloodPressureOnly and kBloodPressureAndHeartRate build correlations, and only
  // kHeartRateOnly and kBloodPressureAndHeartRate build heart-rate samples; with any other code
  // nothing is built and neither save is called.
  bool bloodPressure = permission == NXHealthKithManage::kBloodPressureOnly ||
                       permission == NXHealthKithManage::kBloodPressureAndHeartRate;
  bool heartRate = permission == NXHealthKithManage::kHeartRateOnly ||
                   permission == NXHealthKithManage::kBloodPressureAndHeartRate;
  NXHealthKithManage::Correlations correlations;
  NXHealthKithManage::QuantitySamples samples;
  for (const auto& reading : inserted) {
    // Readings inserted for another user are skipped by comparing User pointers.
    if (reading->user() != owner) continue;
    // Missing fields become a default Date, an empty identifier and zero values, and the reading
    // is still exported.
    platform::Date measured = reading->bpMeasureDate().value_or(platform::Date{});
    std::string identifier = reading->bpDataID().value_or("");
    if (bloodPressure)
      correlations.push_back(NXHealthKithManage::creatHKCorrelationWithWithHighP(
          static_cast<double>(reading->sys().value_or(0)), static_cast<double>(reading->dia().value_or(0)),
          measured, identifier));
    if (heartRate)
      samples.push_back(NXHealthKithManage::creatSampleObjectWithIdentifier(
          health::HKQuantityTypeIdentifierHeartRate, static_cast<double>(reading->pulse().value_or(0)),
          measured, identifier));
  }
  // Completions are null, so the export result is not reported. The batch saves skip objects the
  // store already holds, so a page that is merged again is not written twice.
  if (!correlations.empty())
    NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects(correlations, nullptr);
  if (!samples.empty())
    NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObjects(samples, nullptr);
}

void mergeAccountHolderPage(const platform::Array& records, const std::string& ownerID) {
  // An empty page returns before any lookup, so nothing is saved or exported.
  if (records.empty()) return;
  std::shared_ptr<User> owner = NXUserDatabaseControllerYQ::getOneUserViaUserID(ownerID);
  auto context = owner ? owner->managedObjectContext() : nullptr;
  // Without an owner or a context, the page is dropped without any report.
  if (!context) return;
  int permission = NXHealthKithManage::isAuthorizationWriteDataToHealthKit();
  // The lambdas capture owner by reference and are used only inside applyPageChanges, while owner
  // is still in scope.
  cloudmerge::ReadingOwner changes{
      DownloadedBPMeasureDataSaver::checkOnePlan, DownloadedBPMeasureDataSaver::setOnePlan,
      [&](const std::shared_ptr<BPMeasureResult>& reading) { owner->addBpMeasureResultObject(reading); },
      [&](const std::shared_ptr<BPMeasureResult>& reading) { owner->removeBpMeasureResultObject(reading); }};
  Readings held = cloudmerge::heldReadingsNamedBy(records, owner, "user", *context);
  Readings inserted = cloudmerge::applyPageChanges(records, held, *context, changes);
  // Export follows only a successful save, so a failed save sends nothing to the health store.
  if (!NXCommDataController::saveDataToCoredataLock(context)) return;
  exportNewReadings(inserted, owner, permission);
}

}  // namespace

const void* DownloadedBPMeasureDataSaver::classObject() {
  // The address of this function-local static is a stable token that identifies the class as the
  // notification's object.
  static const char kClass = 0;
  return &kClass;
}

void DownloadedBPMeasureDataSaver::saveBPMeasureDataToDatabaseWithDataArray(
    const platform::Array& dataArray, const std::string& ownerID, const platform::Value& leftNumber) {
  mergeAccountHolderPage(dataArray, ownerID);
  // An intValue of 0 marks the last page; any other count returns after the merge without
  // notifying.
  if (leftNumber.intValue() != 0) return;
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kBPHistoryViewShouldRefreshNotification);
  center.post(kDownloadMemberBPDataSuccessNotification, classObject());
}

void DownloadedBPMeasureDataSaver::checkOnePlan(const platform::Value& record,
                                                const std::shared_ptr<BPMeasureResult>& plan) {
  // A null reading, or a record that is not newer, leaves the reading as it is.
  if (plan && cloudmerge::isNewerThan(record, *plan)) setOnePlan(record, plan);
}

void DownloadedBPMeasureDataSaver::setOnePlan(const platform::Value& record,
                                              const std::shared_ptr<BPMeasureResult>& plan) {
  if (plan) cloudmerge::writeRecord(record, *plan);
}
