/*
 * Writes blood-pressure and heart-rate readings to the health store and reads them back, through
 * one health store object made on first use and kept for the process. Each write first asks
 * isAuthorizationWriteDataToHealthKit which types may be shared and quietly drops what may not; a
 * dropped write, like an empty result, never calls its completion. Readings are matched by the
 * identifier under kDataIdKey in an object's metadata. The batch writes look up the stored objects
 * that carry the batch's identifiers and save only the objects whose identifier is not found; the
 * single writes save without that check.
 */
#include "store/health/NXHealthKithManage.h"

#include <unordered_set>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using health::AuthorizationStatus;

// True only when sharing was granted for that type; any other status answers false.
bool isSharingAuthorized(const std::string& type) {
  return NXHealthKithManage::getHealthStore()->authorizationStatusForType(type) ==
         AuthorizationStatus::SharingAuthorized;
}

// Blood pressure may be written under the code for blood pressure alone or the code for both.
bool mayWriteBloodPressure(int code) {
  return code == NXHealthKithManage::kBloodPressureOnly ||
         code == NXHealthKithManage::kBloodPressureAndHeartRate;
}

bool mayWriteHeartRate(int code) {
  return code == NXHealthKithManage::kHeartRateOnly || code == NXHealthKithManage::kBloodPressureAndHeartRate;
}

// The reading identifier an object carries, or nothing.
const std::string* dataIdOf(const health::Sample& object) {
  // The identifier counts only as text; a number or a missing key gives nothing, so that object is
  // never matched against stored ones.
  const platform::Value& identifier = object.metadata()[NXHealthKithManage::kDataIdKey];
  return identifier.isString() ? &identifier.string() : nullptr;
}

// Widens correlations or quantity samples to plain sample pointers, so both kinds share one save
// path.
template <typename Objects>
std::vector<health::SamplePtr> asSamples(const Objects& objects) {
  return std::vector<health::SamplePtr>(objects.begin(), objects.end());
}

// The stored objects of a type, when health data is available and the query delivers a list.
void fetchStoredObjects(const std::string& type, std::optional<health::MetadataPredicate> predicate,
                        NXHealthKithManage::FetchCompletion completion) {
  // Without health data the completion is never called, so a caller waiting on it hears nothing.
  if (!health::HealthStore::isHealthDataAvailable()) return;
  health::SampleQuery query;
  query.sampleType = type;
  query.predicate = std::move(predicate);
  // Newest end date first, so the first result is the latest stored reading.
  query.newestEndDateFirst = true;
  query.resultsHandler = [completion = std::move(completion)](
                             const std::optional<std::vector<health::SamplePtr>>& results,
                             const std::optional<health::HealthError>& error) {
    // A query that delivers no list drops its error with it; an error that comes with a list is
    // passed on.
    if (results && completion) completion(*results, error);
  };
  NXHealthKithManage::getHealthStore()->executeQuery(std::move(query));
}

// Only the stored objects that carry one of the batch's identifiers can make the filter leave an object
// out, so the store looks up just those through its index instead of reading everything of the type.
void saveAbsentObjects(const std::string& type, std::vector<health::SamplePtr> objects,
                       NXHealthKithManage::SaveCompletion completion) {
  // A set, so an identifier repeated in the batch is asked for once.
  std::set<std::string> identifiers;
  for (const health::SamplePtr& object : objects)
    if (const std::string* identifier = object ? dataIdOf(*object) : nullptr) identifiers.insert(*identifier);
  fetchStoredObjects(
      type,
      health::MetadataPredicate{NXHealthKithManage::kDataIdKey, {identifiers.begin(), identifiers.end()}},
      [objects = std::move(objects), completion = std::move(completion)](
          const std::vector<health::SamplePtr>& stored, const std::optional<health::HealthError>&) {
        // The stored objects found decide which of the batch still go; the query's error is not
        // looked at.
        NXHealthKithManage::saveObjects(objects, stored, completion);
      });
}

}  // namespace

// Made on the first call, and the same object is returned on every later one.
std::shared_ptr<health::HealthStore> NXHealthKithManage::getHealthStore() {
  static platform::ProcessValue<std::shared_ptr<health::HealthStore>> store;
  return store.locked([](std::shared_ptr<health::HealthStore>& kept) {
    if (!kept) kept = std::make_shared<health::HealthStore>();
    return kept;
  });
}

// Only write access is asked for these three types; nothing is requested for reading.
std::set<std::string> NXHealthKithManage::dataTypesToWrite() {
  return {health::HKQuantityTypeIdentifierBloodPressureSystolic,
          health::HKQuantityTypeIdentifierBloodPressureDiastolic, health::HKQuantityTypeIdentifierHeartRate};
}

void NXHealthKithManage::authorizationForHealthKitWithCompletion(AuthorizationCompletion completion) {
  if (!health::HealthStore::isHealthDataAvailable()) {
    // Without health data the completion still comes, with every flag false and no error.
    if (completion) completion(false, std::nullopt, false, false);
    return;
  }
  getHealthStore()->requestAuthorizationToShareTypes(
      dataTypesToWrite(), {},
      [completion = std::move(completion)](bool success, const std::optional<health::HealthError>& error) {
        // The export flag is true only when user defaults hold that same key text, as a string,
        // under kDataIdKey.
        platform::Value marker = platform::UserDefaults::standard().object(kDataIdKey);
        bool exported = marker.isString() && marker.string() == kDataIdKey;
        if (completion) completion(success, error, exported, true);
      });
}

int NXHealthKithManage::isAuthorizationWriteDataToHealthKit() {
  if (!health::HealthStore::isHealthDataAvailable()) return kHealthDataUnavailable;
  bool systolic = isSharingAuthorized(health::HKQuantityTypeIdentifierBloodPressureSystolic);
  bool diastolic = isSharingAuthorized(health::HKQuantityTypeIdentifierBloodPressureDiastolic);
  bool heartRate = isSharingAuthorized(health::HKQuantityTypeIdentifierHeartRate);
  // Blood pressure counts only when both of its parts may be shared: with systolic granted,
  // diastolic not and heart rate granted, the answer is kHeartRateOnly.
  bool bloodPressure = systolic && diastolic;
  if (heartRate && bloodPressure) return kBloodPressureAndHeartRate;
  if (heartRate) return kHeartRateOnly;
  if (bloodPressure) return kBloodPressureOnly;
  return kNothingWritable;
}

std::shared_ptr<const health::QuantitySample> NXHealthKithManage::creatSampleObjectWithIdentifier(
    const std::string& identifier, double value, Date measureDate, const std::string& dataID) {
  // The two blood-pressure parts carry no metadata of their own; the reading identifier goes on
  // the correlation that holds them.
  if (identifier == health::HKQuantityTypeIdentifierBloodPressureSystolic ||
      identifier == health::HKQuantityTypeIdentifierBloodPressureDiastolic)
    return health::QuantitySample::make(identifier, health::kMillimeterOfMercury, value, measureDate,
                                        measureDate);
  // A heart-rate sample is saved on its own, so it carries the reading identifier itself.
  if (identifier == health::HKQuantityTypeIdentifierHeartRate)
    return health::QuantitySample::make(identifier, health::kCountPerMinute, value, measureDate, measureDate,
                                        platform::Value::makeDictionary({{kDataIdKey, dataID}}));
  return nullptr;
}

std::shared_ptr<const health::Correlation> NXHealthKithManage::creatHKCorrelationWithWithHighP(
    double highP, double lowP, Date measureDate, const std::string& dataID) {
  auto systolic = creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierBloodPressureSystolic,
                                                  highP, measureDate, dataID);
  auto diastolic = creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierBloodPressureDiastolic,
                                                   lowP, measureDate, dataID);
  // Start and end are both the measure date, so the reading is a single instant.
  return health::Correlation::make(health::HKCorrelationTypeIdentifierBloodPressure, measureDate, measureDate,
                                   {systolic, diastolic},
                                   platform::Value::makeDictionary({{kDataIdKey, dataID}}));
}

void NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObject(
    const std::shared_ptr<const health::Correlation>& correlation, SaveCompletion completion) {
  // Saved straight away without looking for a stored object of the same reading; a refused write
  // never calls the completion.
  if (!mayWriteBloodPressure(isAuthorizationWriteDataToHealthKit())) return;
  getHealthStore()->saveObject(correlation, std::move(completion));
}

void NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObject(
    const std::shared_ptr<const health::QuantitySample>& sample, SaveCompletion completion) {
  if (!mayWriteHeartRate(isAuthorizationWriteDataToHealthKit())) return;
  getHealthStore()->saveObject(sample, std::move(completion));
}

void NXHealthKithManage::saveReadingToHealthKitWithHKCorrelationObject(
    const std::shared_ptr<const health::Correlation>& correlation,
    const std::shared_ptr<const health::QuantitySample>& heartRate, SaveCompletion completion) {
  // Each part goes only if its own type may be written: under kHeartRateOnly, a reading with both
  // parts saves just its heart rate.
  int code = isAuthorizationWriteDataToHealthKit();
  std::vector<health::SamplePtr> objects;
  if (correlation && mayWriteBloodPressure(code)) objects.push_back(correlation);
  if (heartRate && mayWriteHeartRate(code)) objects.push_back(heartRate);
  if (objects.empty()) return;
  // Both parts go in one save call and share one completion.
  getHealthStore()->saveObjects(objects, std::move(completion));
}

void NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects(
    const Correlations& correlations, SaveCompletion completion) {
  if (!mayWriteBloodPressure(isAuthorizationWriteDataToHealthKit())) return;
  // Batch writes go through the identifier lookup, so a reading already exported is not saved
  // twice.
  saveAbsentObjects(health::HKCorrelationTypeIdentifierBloodPressure, asSamples(correlations),
                    std::move(completion));
}

void NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObjects(const QuantitySamples& samples,
                                                                               SaveCompletion completion) {
  if (!mayWriteHeartRate(isAuthorizationWriteDataToHealthKit())) return;
  saveAbsentObjects(health::HKQuantityTypeIdentifierHeartRate, asSamples(samples), std::move(completion));
}

void NXHealthKithManage::fetchCurrentDataFromHealthKitWithIdentifier(const std::string& identifier,
                                                                     FetchCompletion completion) {
  // Any other identifier returns at once without calling the completion.
  if (identifier != health::HKCorrelationTypeIdentifierBloodPressure &&
      identifier != health::HKQuantityTypeIdentifierHeartRate)
    return;
  // No predicate: every stored object of the type comes back, newest first.
  fetchStoredObjects(identifier, std::nullopt, std::move(completion));
}

void NXHealthKithManage::saveObjects(const std::vector<health::SamplePtr>& objects,
                                     const std::vector<health::SamplePtr>& stored,
                                     SaveCompletion completion) {
  // Identifiers already in the store; stored objects without one add nothing.
  std::unordered_set<std::string> known;
  for (const health::SamplePtr& object : stored)
    if (const std::string* identifier = dataIdOf(*object)) known.insert(*identifier);
  std::vector<health::SamplePtr> absent;
  for (const health::SamplePtr& object : objects) {
    const std::string* identifier = object ? dataIdOf(*object) : nullptr;
    // An object without an identifier is always saved, a null one never. Example: a batch with
    // identifiers A and B plus one without, against a store holding A, saves B and the one
    // without.
    if (object && (!identifier || !known.contains(*identifier))) absent.push_back(object);
  }
  // When nothing is new, no save is made and the completion is not called.
  if (absent.empty()) return;
  getHealthStore()->saveObjects(absent, std::move(completion));
}
