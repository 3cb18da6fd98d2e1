/*
 * Test fixture that drives a HealthStore as if it were synchronous. Each helper starts an
 * asynchronous store call whose callback writes into a local optional, runs the run loop until
 * idle, and then returns that optional, so an empty result means the callback never ran. The
 * fixture also builds the heart-rate and blood-pressure objects the tests save, and lists the
 * files in the store's folder under the app's data directory. Shared identifiers name the four
 * sample types used throughout.
 */
#pragma once
// A health store connection with its answers waited for, and the objects the tests write.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/RunLoop.h"
#include "platform/health/HealthStore.h"
#include "tests/support/TestEnvironment.h"

namespace healthtest {

inline constexpr const char* kSystolic = health::HKQuantityTypeIdentifierBloodPressureSystolic;
inline constexpr const char* kDiastolic = health::HKQuantityTypeIdentifierBloodPressureDiastolic;
inline constexpr const char* kHeartRate = health::HKQuantityTypeIdentifierHeartRate;
inline constexpr const char* kPressure = health::HKCorrelationTypeIdentifierBloodPressure;

// One completion as the test sees it. onMain records whether the callback ran on the main run
// loop's thread.
struct Answer {
  bool success = false;
  std::optional<health::HealthError> error;
  bool onMain = true;
};

class HealthStoreFixture : public nxtest::TestEnvironment {
 protected:
  // The callback captures `answer` by reference, and each helper runs the loop until idle before
  // returning it, so the callback lands while the optional still lives.
  health::HealthStore::Completion recordInto(std::optional<Answer>& answer) {
    return [&answer](bool success, const std::optional<health::HealthError>& error) {
      answer = Answer{success, error, platform::RunLoop::main().isMainThread()};
    };
  }
  std::optional<Answer> ask(const std::set<std::string>& types) {
    std::optional<Answer> answer;
    // Only sharing is requested; the read set is empty.
    store.requestAuthorizationToShareTypes(types, {}, recordInto(answer));
    runUntilIdle();
    return answer;
  }
  std::optional<Answer> save(std::vector<health::SamplePtr> objects) {
    std::optional<Answer> answer;
    store.saveObjects(objects, recordInto(answer));
    runUntilIdle();
    return answer;
  }
  std::optional<std::vector<health::SamplePtr>> query(health::SampleQuery request) {
    std::optional<std::vector<health::SamplePtr>> found;
    // The error is dropped, and `found` holds whatever list was delivered, possibly none.
    request.resultsHandler = [&found](const std::optional<std::vector<health::SamplePtr>>& results,
                                      const std::optional<health::HealthError>&) { found = results; };
    store.executeQuery(std::move(request));
    runUntilIdle();
    return found;
  }
  // The tests pass the default limit of 0 and get every sample back.
  std::optional<std::vector<health::SamplePtr>> query(const std::string& type, std::size_t limit = 0) {
    health::SampleQuery request;
    request.sampleType = type;
    request.limit = limit;
    return query(std::move(request));
  }
  std::optional<std::size_t> count(const std::string& type) {
    std::optional<std::size_t> found;
    store.countObjects(type, [&found](const std::optional<std::size_t>& count,
                                      const std::optional<health::HealthError>&) { found = count; });
    runUntilIdle();
    return found;
  }
  // The "id" metadata of each object, in order.
  static std::vector<std::string> ids(const std::optional<std::vector<health::SamplePtr>>& objects) {
    // An absent list gives an empty vector, so a failed query and an empty one compare alike here.
    std::vector<std::string> found;
    for (const auto& object : objects.value_or(std::vector<health::SamplePtr>{}))
      found.push_back(object->metadata()["id"].stringValue());
    return found;
  }

  static std::shared_ptr<const health::QuantitySample> pulse(double value, double at, const char* id) {
    return health::QuantitySample::make(kHeartRate, health::kCountPerMinute, value, platform::Date{at},
                                        platform::Date{at}, platform::Value::makeDictionary({{"id", id}}));
  }
  // Systolic 120 and diastolic 80 mmHg at `at`. The default id "p" lets several pressures be saved
  // without naming each.
  static std::shared_ptr<const health::Correlation> pressure(double at, const char* id = "p") {
    return health::Correlation::make(
        kPressure, platform::Date{at}, platform::Date{at},
        {health::QuantitySample::make(kSystolic, health::kMillimeterOfMercury, 120, platform::Date{at},
                                      platform::Date{at}),
         health::QuantitySample::make(kDiastolic, health::kMillimeterOfMercury, 80, platform::Date{at},
                                      platform::Date{at})},
        platform::Value::makeDictionary({{"id", id}}));
  }

  static std::filesystem::path storeFolder() { return platform::AppDirectories::data() / "HealthStore"; }
  // The files of the store's folder whose name starts with `prefix`.
  static std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    // The error code absorbs a missing folder, so the result is empty rather than an exception
    // before the store creates the folder.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(storeFolder(), missing))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
  }

  health::HealthStore store;
};

}  // namespace healthtest
