// The local health store: the permission sheet, saves that need permission for every type they write,
// answers off the main queue, queries in end-date order and samples kept across restarts.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/health/HealthDatabase.h"
#include "platform/health/HealthStore.h"
#include "tests/support/TestEnvironment.h"

namespace {

using health::AuthorizationStatus;
using health::HealthDatabase;
using health::HealthError;
using health::HealthStore;
using health::SamplePtr;
using platform::Date;

constexpr const char* kSystolic = health::HKQuantityTypeIdentifierBloodPressureSystolic;
constexpr const char* kDiastolic = health::HKQuantityTypeIdentifierBloodPressureDiastolic;
constexpr const char* kHeartRate = health::HKQuantityTypeIdentifierHeartRate;

struct Answer {
  bool success = false;
  std::optional<HealthError> error;
  bool onMain = true;
};

class HealthStoreTest : public nxtest::TestEnvironment {
 protected:
  HealthStore::Completion recordInto(std::optional<Answer>& answer) {
    return [&answer](bool success, const std::optional<HealthError>& error) {
      answer = Answer{success, error, platform::RunLoop::main().isMainThread()};
    };
  }
  std::optional<Answer> ask(const std::set<std::string>& types) {
    std::optional<Answer> answer;
    store.requestAuthorizationToShareTypes(types, {}, recordInto(answer));
    runUntilIdle();
    return answer;
  }
  std::optional<Answer> save(std::vector<SamplePtr> objects) {
    std::optional<Answer> answer;
    store.saveObjects(objects, recordInto(answer));
    runUntilIdle();
    return answer;
  }
  std::optional<std::vector<SamplePtr>> query(const std::string& type, std::size_t limit = 0) {
    std::optional<std::vector<SamplePtr>> found;
    health::SampleQuery request;
    request.sampleType = type;
    request.limit = limit;
    request.resultsHandler = [&found](const std::optional<std::vector<SamplePtr>>& results,
                                      const std::optional<HealthError>&) { found = results; };
    store.executeQuery(std::move(request));
    runUntilIdle();
    return found;
  }
  static std::shared_ptr<const health::QuantitySample> pulse(double value, double at, const char* id) {
    return health::QuantitySample::make(kHeartRate, health::kCountPerMinute, value, Date{at}, Date{at},
                                        platform::Value::makeDictionary({{"id", id}}));
  }
  static std::shared_ptr<const health::Correlation> pressure(double at) {
    return health::Correlation::make(
        health::HKCorrelationTypeIdentifierBloodPressure, Date{at}, Date{at},
        {health::QuantitySample::make(kSystolic, health::kMillimeterOfMercury, 120, Date{at}, Date{at}),
         health::QuantitySample::make(kDiastolic, health::kMillimeterOfMercury, 80, Date{at}, Date{at})});
  }

  HealthStore store;
};

TEST_F(HealthStoreTest, ThePermissionSheetSettlesOnlyTheTypesNotYetDetermined) {
  HealthDatabase::shared().setSharingAnswer(kDiastolic, false);
  auto answer = ask({kSystolic, kDiastolic});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_FALSE(answer->onMain);
  EXPECT_EQ(store.authorizationStatusForType(kSystolic), AuthorizationStatus::SharingAuthorized);
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingDenied);
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::NotDetermined);

  HealthDatabase::shared().setSharingAnswer(kDiastolic, true);
  ask({kDiastolic, kHeartRate});
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingDenied)
      << "a settled answer is not asked again";
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);
  EXPECT_EQ(HealthDatabase::shared().authorizationRequests().size(), 2u);

  HealthDatabase::shared().setHealthDataAvailable(false);
  EXPECT_FALSE(HealthStore::isHealthDataAvailable());
  answer = ask({kSystolic});
  ASSERT_TRUE(answer && answer->error);
  EXPECT_FALSE(answer->success);
  EXPECT_EQ(answer->error->code, HealthError::kHealthDataUnavailable);
}

TEST_F(HealthStoreTest, ASaveKeepsAllOrNothingAndNeedsPermissionForEveryTypeWritten) {
  HealthDatabase::shared().setSharingAnswer(kDiastolic, false);
  ask({kSystolic, kDiastolic, kHeartRate});

  auto answer = save({pulse(70, 100, "a"), pressure(100)});
  ASSERT_TRUE(answer && answer->error);
  EXPECT_EQ(answer->error->code, HealthError::kNotAuthorized);
  EXPECT_FALSE(answer->onMain);
  EXPECT_TRUE(query(kHeartRate)->empty()) << "nothing of a refused save is kept";

  HealthDatabase::shared().setAuthorizationStatus(kDiastolic, AuthorizationStatus::SharingAuthorized);
  answer = save({pulse(70, 100, "a"), pressure(100)});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_FALSE(answer->error);
  EXPECT_EQ(query(kHeartRate)->size(), 1u);
  EXPECT_EQ(query(health::HKCorrelationTypeIdentifierBloodPressure)->size(), 1u);
}

TEST_F(HealthStoreTest, SamplesOutliveTheProcessAndComeBackNewestFirst) {
  ask({kSystolic, kDiastolic, kHeartRate});
  save({pulse(70, 100, "a"), pulse(75, 300, "c")});
  save({pulse(72, 200, "b"), pressure(150)});

  platform::runProcessResets();
  auto found = query(kHeartRate);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 3u);
  EXPECT_EQ((*found)[0]->metadata()["id"].string(), "c");
  EXPECT_EQ((*found)[1]->metadata()["id"].string(), "b");
  EXPECT_EQ(std::dynamic_pointer_cast<const health::QuantitySample>((*found)[2])->value(), 70);
  EXPECT_EQ(query(kHeartRate, 1)->size(), 1u);
  auto correlations = query(health::HKCorrelationTypeIdentifierBloodPressure);
  ASSERT_EQ(correlations->size(), 1u);
  auto kept = std::dynamic_pointer_cast<const health::Correlation>((*correlations)[0]);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->objectOfType(kDiastolic)->value(), 80);
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);

  HealthDatabase::shared().setHealthDataAvailable(false);
  EXPECT_FALSE(query(kHeartRate)) << "without health data a query delivers no list";
}

TEST_F(HealthStoreTest, ADamagedDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  ask({kHeartRate});
  save({pulse(70, 100, "a")});
  std::filesystem::path file = platform::AppDirectories::data() / "HealthStore" / "HealthStore.plist";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::filesystem::resize_file(file, 40);
  platform::runProcessResets();

  EXPECT_TRUE(query(kHeartRate)->empty());
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::NotDetermined);
  std::size_t asides = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    asides += entry.path().filename().string().starts_with("HealthStore.plist.damaged-");
  EXPECT_EQ(asides, 1u);
}

}  // namespace
