/*
 * Turns each HealthStore call into work on the shared HealthDatabase. Status questions run
 * directly on the caller's thread. Permission requests, saves, queries and counts are queued on
 * one serial background queue, so they run and answer in the order they were asked. Each queued
 * task captures a shared_ptr to the database taken at call time, keeping that database alive until
 * the task finishes. Handlers are optional and are called from the queue.
 */
#include "platform/health/HealthStore.h"

#include <memory>

#include "platform/foundation/SerialQueue.h"
#include "platform/health/HealthDatabase.h"

namespace health {
namespace {

platform::SerialQueue& answerQueue() {
  return platform::SerialQueue::named("health.store");
}

// The database the answer will use, held until the answer is given even if the process ends meanwhile.
std::shared_ptr<HealthDatabase> database() {
  // shared_from_this is valid because shared() keeps the database in a shared_ptr.
  return HealthDatabase::shared().shared_from_this();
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
  answerQueue().async([database = database(), typesToShare, completion = std::move(completion)] {
    // Checked when the task runs, not when the request is made, so a change of availability in
    // between is seen.
    if (!database->isHealthDataAvailable()) {
      if (completion) completion(false, unavailable());
      return;
    }
    database->answerAuthorizationRequest(typesToShare);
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
  answerQueue().async([database = database(), objects, completion = std::move(completion)] {
    std::optional<HealthError> error = database->save(objects);
    // success is exactly the absence of an error.
    if (completion) completion(!error, error);
  });
}

void HealthStore::executeQuery(SampleQuery query) {
  answerQueue().async([database = database(), query = std::move(query)] {
    HealthError error;
    std::optional<std::vector<SamplePtr>> results = database->query(query, &error);
    // The query runs even with no handler; only the answer is skipped.
    if (!query.resultsHandler) return;
    if (results) {
      query.resultsHandler(results, std::nullopt);
    } else {
      query.resultsHandler(std::nullopt, error);
    }
  });
}

void HealthStore::countObjects(const std::string& type, CountHandler handler) {
  answerQueue().async([database = database(), type, handler = std::move(handler)] {
    HealthError error;
    std::optional<std::size_t> count = database->count(type, &error);
    if (!handler) return;
    if (count) {
      handler(count, std::nullopt);
    } else {
      handler(std::nullopt, error);
    }
  });
}

}  // namespace health
