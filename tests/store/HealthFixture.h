#pragma once
// Permission of the phone's health store for the three written types, and what the store holds once its
// background answers are in.

#include <string>
#include <vector>

#include "platform/health/HealthDatabase.h"
#include "store/health/NXHealthKithManage.h"
#include "tests/store/StoreFixture.h"

namespace storetest {

class HealthFixture : public StoreFixture {
 protected:
  using Status = health::AuthorizationStatus;

  void permit(Status systolic, Status diastolic, Status heartRate) {
    auto& database = health::HealthDatabase::shared();
    database.setAuthorizationStatus(health::HKQuantityTypeIdentifierBloodPressureSystolic, systolic);
    database.setAuthorizationStatus(health::HKQuantityTypeIdentifierBloodPressureDiastolic, diastolic);
    database.setAuthorizationStatus(health::HKQuantityTypeIdentifierHeartRate, heartRate);
  }
  void permitAll() {
    permit(Status::SharingAuthorized, Status::SharingAuthorized, Status::SharingAuthorized);
  }

  // The stored objects of a type, after the store's pending answers.
  std::vector<health::SamplePtr> stored(const std::string& type) {
    runUntilIdle();
    return health::HealthDatabase::shared().samples(type);
  }
  std::vector<health::SamplePtr> correlations() {
    return stored(health::HKCorrelationTypeIdentifierBloodPressure);
  }
  std::vector<health::SamplePtr> heartRates() { return stored(health::HKQuantityTypeIdentifierHeartRate); }
  // The reading identifiers of stored objects, in order.
  static std::vector<std::string> identifiers(const std::vector<health::SamplePtr>& objects) {
    std::vector<std::string> found;
    for (const auto& object : objects)
      found.push_back(object->metadata()[NXHealthKithManage::kDataIdKey].stringValue());
    return found;
  }
};

}  // namespace storetest
