#pragma once
// A connection to the phone's health store: asks for permission to write types, tells a type's sharing
// status, saves samples and correlations, and runs sample queries. Status questions answer at once on the
// caller's thread; permission requests, saves and queries answer on the store's own background queue, never
// on the main queue: a caller that touches main-thread state in an answer moves there first.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/SampleQuery.h"
#include "platform/health/Samples.h"

namespace health {

class HealthStore {
 public:
  using Completion = std::function<void(bool success, const std::optional<HealthError>& error)>;
  using CountHandler =
      std::function<void(const std::optional<std::size_t>& count, const std::optional<HealthError>& error)>;

  static bool isHealthDataAvailable();

  // Shows the permission sheet for the types not yet determined; the completion tells that the sheet was
  // answered, not what was allowed.
  void requestAuthorizationToShareTypes(const std::set<std::string>& typesToShare,
                                        const std::set<std::string>& typesToRead, Completion completion);
  AuthorizationStatus authorizationStatusForType(const std::string& type) const;

  // All of the objects or none; the completion may be empty.
  void saveObject(const SamplePtr& object, Completion completion);
  void saveObjects(const std::vector<SamplePtr>& objects, Completion completion);

  // The stored objects of the query's type that its predicate lets through, in end-date order (objects
  // with the same end date in the order they were saved); without health data, or when the database
  // cannot be read, the handler gets no list but an error.
  void executeQuery(SampleQuery query);
  // How many objects a query of `type` without a predicate would deliver, without reading them; answered
  // after the work asked before it.
  void countObjects(const std::string& type, CountHandler handler);
};

}  // namespace health
