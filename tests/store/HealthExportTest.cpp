// The health-store export: permission codes, the objects built for a reading, the authorisation answer and
// the batch saves that leave out what the store already holds.

#include <atomic>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/store/HealthFixture.h"

namespace storetest {
namespace {

using platform::Date;
using Manage = NXHealthKithManage;

// Checks NXHealthKithManage against HealthFixture's simulated health database. It covers the
// numeric permission code derived from the three write permissions, the objects built for one
// reading, the authorisation answer, and batch saves that skip objects whose reading identifier is
// already stored. Every object is dated kMeasured, an hour before the test clock's start. Stored
// objects are read through the fixture, which first drains the run loop so the database's
// background answers are in. counting() gives every save a completion that shares one counter, so
// a test can see how many saves answered.
const Date kMeasured{nxtest::kTestStartSeconds - 3600};

class HealthExportTest : public HealthFixture {
 protected:
  // A blood-pressure correlation for reading id, with systolic sys and diastolic fixed at 80.
  std::shared_ptr<const health::Correlation> correlation(const std::string& id, double sys = 120) {
    return Manage::creatHKCorrelationWithWithHighP(sys, 80, kMeasured, id);
  }
  std::shared_ptr<const health::QuantitySample> heartRate(const std::string& id, double pulse = 70) {
    return Manage::creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierHeartRate, pulse,
                                                   kMeasured, id);
  }
  // A completion that counts its calls.
  Manage::SaveCompletion counting() {
    // The lambda copies the shared pointer, so every completion it returns counts into the same
    // counter.
    return [calls = completions](bool, const std::optional<health::HealthError>&) { ++*calls; };
  }
  std::shared_ptr<std::atomic<int>> completions = std::make_shared<std::atomic<int>>(0);
};

TEST_F(HealthExportTest, ThePermissionCodeFollowsTheThreeTypes) {
  struct Case {
    Status systolic, diastolic, heartRate;
    bool available;
    int code;
  };
  constexpr Status kYes = Status::SharingAuthorized, kNo = Status::SharingDenied,
                   kUnasked = Status::NotDetermined;
  // All three allowed gives 4 and a denied diastolic gives 2. Only heart rate denied gives 3.
  // Systolic allowed with diastolic unasked and heart rate denied gives 1, as does all three
  // unasked. An unavailable store gives 0 even with everything allowed.
  const Case cases[] = {
      {kYes, kYes, kYes, true, 4},
      {kYes, kNo, kYes, true, 2},
      {kYes, kYes, kNo, true, 3},
      {kYes, kUnasked, kNo, true, 1},
      {kUnasked, kUnasked, kUnasked, true, 1},
      {kYes, kYes, kYes, false, 0},
  };
  for (const Case& c : cases) {
    permit(c.systolic, c.diastolic, c.heartRate);
    health::HealthDatabase::shared().setHealthDataAvailable(c.available);
    EXPECT_EQ(Manage::isAuthorizationWriteDataToHealthKit(), c.code) << c.code;
  }
}

TEST_F(HealthExportTest, SavesWithoutPermissionDoNothingAndNeverAnswer) {
  permit(Status::SharingAuthorized, Status::SharingDenied, Status::SharingAuthorized);  // code 2
  Manage::saveBloodPressureDataToHealthKitWithHKCorrelationObject(correlation("A"), counting());
  Manage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects({correlation("B")}, counting());
  // Under code 2 both blood-pressure saves are dropped and their completions never run. The
  // heart-rate save is still allowed, so it is stored and answers once.
  Manage::saveHeartRateDataToHealthKitWithQuantitySampleObject(heartRate("A"), counting());
  EXPECT_TRUE(correlations().empty());
  EXPECT_EQ(identifiers(heartRates()), std::vector<std::string>{"A"});
  EXPECT_EQ(*completions, 1);
}

TEST_F(HealthExportTest, AReadingBecomesACorrelationOfTwoSamplesAndAHeartRateSample) {
  auto made = correlation("id-1", 128);
  EXPECT_EQ(made->sampleType(), health::HKCorrelationTypeIdentifierBloodPressure);
  EXPECT_EQ(made->startDate(), kMeasured);
  EXPECT_EQ(made->endDate(), kMeasured);
  // The reading identifier is stored only in the correlation's metadata; the inner samples'
  // metadata is null.
  EXPECT_EQ(made->metadata(), platform::Value::makeDictionary({{"NXHKBloodPressureDataIdKey", "id-1"}}));
  ASSERT_EQ(made->objects().size(), 2u);
  auto systolic = made->objectOfType(health::HKQuantityTypeIdentifierBloodPressureSystolic);
  EXPECT_EQ(systolic->value(), 128);
  EXPECT_EQ(systolic->unit(), "mmHg");
  EXPECT_TRUE(systolic->metadata().isNull());
  EXPECT_EQ(made->objectOfType(health::HKQuantityTypeIdentifierBloodPressureDiastolic)->value(), 80);

  // An empty identifier is still written into the metadata, as an empty string.
  auto pulse = heartRate("", 71);
  EXPECT_EQ(pulse->unit(), "count/min");
  EXPECT_EQ(pulse->value(), 71);
  EXPECT_EQ(pulse->metadata(), platform::Value::makeDictionary({{"NXHKBloodPressureDataIdKey", ""}}));
  // A body-mass identifier builds no sample, so this type gives nullptr.
  EXPECT_EQ(Manage::creatSampleObjectWithIdentifier("HKQuantityTypeIdentifierBodyMass", 60, kMeasured, "x"),
            nullptr);
}

TEST_F(HealthExportTest, TheAuthorisationAnswersOffTheMainQueueWithTheExportMarker) {
  struct Case {
    platform::Value marker;
    bool exported;
  };
  // Only the exact key string counts as exported. An absent value, a different case or a number
  // all read as not exported.
  const Case cases[] = {{platform::Value(), false},
                        {"NXHKBloodPressureDataIdKey", true},
                        {"nxhkbloodpressuredataidkey", false},
                        {1, false}};
  for (const Case& c : cases) {
    platform::UserDefaults::standard().set("NXHKBloodPressureDataIdKey", c.marker);
    std::optional<bool> exported, available, onMain;
    Manage::authorizationForHealthKitWithCompletion(
        [&](bool success, const std::optional<health::HealthError>&, bool isExported, bool isAvailable) {
          EXPECT_TRUE(success);
          exported = isExported;
          available = isAvailable;
          onMain = platform::RunLoop::main().isMainThread();
        });
    // Drains the run loop so the answer from the background has arrived before the checks.
    runUntilIdle();
    EXPECT_EQ(exported, c.exported) << c.marker.description();
    EXPECT_EQ(available, true);
    EXPECT_EQ(onMain, false);
  }
  // The first authorisation request asks for exactly the types the manager writes.
  EXPECT_EQ(health::HealthDatabase::shared().authorizationRequests().front(), Manage::dataTypesToWrite());
  EXPECT_EQ(Manage::isAuthorizationWriteDataToHealthKit(), Manage::kBloodPressureAndHeartRate)
      << "the simulated user allowed everything asked";

  // With the store unavailable the completion runs at once, on the caller's thread, with the three
  // flags false and no error.
  health::HealthDatabase::shared().setHealthDataAvailable(false);
  std::optional<std::array<bool, 4>> answer;
  Manage::authorizationForHealthKitWithCompletion(
      [&](bool success, const std::optional<health::HealthError>& error, bool isExported, bool isAvailable) {
        EXPECT_FALSE(error);
        answer = {success, isExported, isAvailable, platform::RunLoop::main().isMainThread()};
      });
  EXPECT_EQ(answer, (std::array<bool, 4>{false, false, false, true}))
      << "answered at once, on the caller's thread";
}

TEST_F(HealthExportTest, BatchesLeaveOutWhatTheStoreHoldsAlready) {
  permitAll();
  // Against an empty store everything is saved, in order.
  Manage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects({correlation("A"), correlation("B")},
                                                                   counting());
  EXPECT_EQ(identifiers(correlations()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*completions, 1);

  // Known identifiers are left out; two new objects with one identifier both go in.
  Manage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects(
      {correlation("B"), correlation("C"), correlation("C")}, counting());
  // Duplicates are judged against the store only, not within a batch, so both C objects are saved.
  EXPECT_EQ(identifiers(correlations()), (std::vector<std::string>{"A", "B", "C", "C"}));
  EXPECT_EQ(*completions, 2);

  // Nothing new: no save and no answer.
  Manage::saveBloodPressureDataToHealthKitWithHKCorrelationObjects({correlation("A")}, counting());
  EXPECT_EQ(correlations().size(), 4u);
  // When nothing is saved the completion is not called.
  EXPECT_EQ(*completions, 2);

  // A heart-rate sample without an identifier is a duplicate of a stored one without an identifier.
  Manage::saveHeartRateDataToHealthKitWithQuantitySampleObjects({heartRate("")}, counting());
  // Against an empty heart-rate store the empty-identifier sample is saved.
  EXPECT_EQ(heartRates().size(), 1u);
  Manage::saveHeartRateDataToHealthKitWithQuantitySampleObjects({heartRate(""), heartRate("D")}, counting());
  // The second batch leaves out the empty-identifier sample as a duplicate and saves D.
  EXPECT_EQ(identifiers(heartRates()), (std::vector<std::string>{"", "D"}));
}

}  // namespace
}  // namespace storetest
