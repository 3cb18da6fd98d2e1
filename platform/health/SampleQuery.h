#pragma once
// A question for the health store's samples: one type, optionally only the objects whose metadata holds one
// of some texts under a key, in end-date order, at most `limit` of them.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/Samples.h"

namespace health {

struct MetadataPredicate {
  std::string key;
  std::vector<std::string> allowedValues;
};

struct SampleQuery {
  using ResultsHandler = std::function<void(const std::optional<std::vector<SamplePtr>>& results,
                                            const std::optional<HealthError>& error)>;
  std::string sampleType;
  std::optional<MetadataPredicate> predicate;
  std::size_t limit = 0;  // 0: no limit
  bool newestEndDateFirst = true;
  ResultsHandler resultsHandler;
};

}  // namespace health
