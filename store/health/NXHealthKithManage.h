#pragma once
// Writes blood-pressure readings into the phone's health store: the one store connection of the process,
// the write permission for systolic, diastolic and heart rate (reported as one code), and a correlation and
// a heart-rate sample per reading, each stamped with the reading identifier under
// "NXHKBloodPressureDataIdKey". Single saves write what they are given; batch saves first leave out every
// object whose identifier the store already holds (looked up by those identifiers only). Class operations
// only.
//
// Permission questions and building run on the caller's thread. Every completion runs on the health
// store's background queue: a caller that touches the object store or the screens in a completion moves to
// the main queue first (platform::dispatchMain).

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/health/HealthStore.h"

class NXHealthKithManage {
 public:
  using Date = platform::Date;
  using SaveCompletion = health::HealthStore::Completion;
  using AuthorizationCompletion = std::function<void(
      bool success, const std::optional<health::HealthError>& error, bool exported, bool available)>;
  using FetchCompletion = std::function<void(const std::vector<health::SamplePtr>& objects,
                                             const std::optional<health::HealthError>& error)>;
  using Correlations = std::vector<std::shared_ptr<const health::Correlation>>;
  using QuantitySamples = std::vector<std::shared_ptr<const health::QuantitySample>>;

  // Metadata key of the reading identifier, and the user-defaults key (and value) of the export marker.
  static constexpr const char* kDataIdKey = "NXHKBloodPressureDataIdKey";

  // Permission codes.
  enum : int {
    kHealthDataUnavailable = 0,
    kNothingWritable = 1,
    kHeartRateOnly = 2,
    kBloodPressureOnly = 3,
    kBloodPressureAndHeartRate = 4,
  };

  static std::shared_ptr<health::HealthStore> getHealthStore();
  static std::set<std::string> dataTypesToWrite();

  // Asks to write dataTypesToWrite() (no read types). The block gets the store's answer, whether the
  // history was exported already (the marker holds its own key) and whether health data is available;
  // without health data it is called at once with four noes.
  static void authorizationForHealthKitWithCompletion(AuthorizationCompletion completion);
  static int isAuthorizationWriteDataToHealthKit();

  // Systolic or diastolic (mmHg, no metadata) or heart rate (beats per minute, the identifier or "" under
  // the key); nullptr for any other type.
  static std::shared_ptr<const health::QuantitySample> creatSampleObjectWithIdentifier(
      const std::string& identifier, double value, Date measureDate, const std::string& dataID);
  static std::shared_ptr<const health::Correlation> creatHKCorrelationWithWithHighP(
      double highP, double lowP, Date measureDate, const std::string& dataID);

  // Only with permission for the kind; otherwise nothing happens and the completion is never called.
  static void saveBloodPressureDataToHealthKitWithHKCorrelationObject(
      const std::shared_ptr<const health::Correlation>& correlation, SaveCompletion completion);
  static void saveHeartRateDataToHealthKitWithQuantitySampleObject(
      const std::shared_ptr<const health::QuantitySample>& sample, SaveCompletion completion);
  // One reading: its correlation and its heart-rate sample (either may be null), each only with permission
  // for its kind, in one save, so that the store keeps both or neither.
  static void saveReadingToHealthKitWithHKCorrelationObject(
      const std::shared_ptr<const health::Correlation>& correlation,
      const std::shared_ptr<const health::QuantitySample>& heartRate, SaveCompletion completion);
  static void saveBloodPressureDataToHealthKitWithHKCorrelationObjects(const Correlations& correlations,
                                                                       SaveCompletion completion);
  static void saveHeartRateDataToHealthKitWithQuantitySampleObjects(const QuantitySamples& samples,
                                                                    SaveCompletion completion);

  // Every stored object of the correlation type or the heart-rate type, newest end date first. The
  // completion is not called when the query delivers no list; other types do nothing.
  static void fetchCurrentDataFromHealthKitWithIdentifier(const std::string& identifier,
                                                          FetchCompletion completion);
  // Saves, in one call, the objects whose identifier none of `stored` carries; nothing (and no completion)
  // when none is left.
  static void saveObjects(const std::vector<health::SamplePtr>& objects,
                          const std::vector<health::SamplePtr>& stored, SaveCompletion completion);
};
