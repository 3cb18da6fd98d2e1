#include "platform/health/HealthStore.h"

#include <algorithm>

#include "platform/foundation/SerialQueue.h"
#include "platform/health/HealthDatabase.h"

namespace health {
namespace {

platform::SerialQueue& answerQueue() {
  return platform::SerialQueue::named("health.store");
}

HealthError unavailable() {
  return HealthError{HealthError::kHealthDataUnavailable, "Health data is unavailable"};
}

}  // namespace

bool HealthStore::isHealthDataAvailable() {
  return HealthDatabase::shared().isHealthDataAvailable();
}

void HealthStore::requestAuthorizationToShareTypes(const std::set<std::string>& typesToShare,
                                                   const std::set<std::string>&, Completion completion) {
  answerQueue().async([typesToShare, completion = std::move(completion)] {
    HealthDatabase& database = HealthDatabase::shared();
    if (!database.isHealthDataAvailable()) {
      if (completion) completion(false, unavailable());
      return;
    }
    database.answerAuthorizationRequest(typesToShare);
    if (completion) completion(true, std::nullopt);
  });
}

AuthorizationStatus HealthStore::authorizationStatusForType(const std::string& type) const {
  return HealthDatabase::shared().authorizationStatus(type);
}

void HealthStore::saveObject(const SamplePtr& object, Completion completion) {
  saveObjects({object}, std::move(completion));
}

void HealthStore::saveObjects(const std::vector<SamplePtr>& objects, Completion completion) {
  answerQueue().async([objects, completion = std::move(completion)] {
    std::optional<HealthError> error = HealthDatabase::shared().save(objects);
    if (completion) completion(!error, error);
  });
}

void HealthStore::executeQuery(SampleQuery query) {
  answerQueue().async([query = std::move(query)] {
    HealthDatabase& database = HealthDatabase::shared();
    if (!database.isHealthDataAvailable()) {
      if (query.resultsHandler) query.resultsHandler(std::nullopt, unavailable());
      return;
    }
    std::vector<SamplePtr> results = database.samples(query.sampleType);
    std::stable_sort(results.begin(), results.end(), [&](const SamplePtr& left, const SamplePtr& right) {
      return query.newestEndDateFirst ? left->endDate() > right->endDate()
                                      : left->endDate() < right->endDate();
    });
    if (query.limit && results.size() > query.limit) results.resize(query.limit);
    if (query.resultsHandler) query.resultsHandler(results, std::nullopt);
  });
}

}  // namespace health
