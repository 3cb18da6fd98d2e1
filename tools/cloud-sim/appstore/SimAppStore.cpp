#include "tools/cloud-sim/appstore/SimAppStore.h"

#include <nlohmann/json.hpp>

namespace cloudsim {
namespace {

constexpr std::int64_t kShippedTrackId = 1012345678;

std::string firstOf(const std::multimap<std::string, std::string>& query, const std::string& name) {
  auto found = query.find(name);
  return found == query.end() ? std::string() : found->second;
}

nlohmann::json resultOf(const SimAppRecord& record) {
  return {{"kind", "software"},
          {"trackId", record.trackId},
          {"bundleId", record.bundleId},
          {"version", record.version},
          {"minimumOsVersion", record.minimumOsVersion},
          {"releaseNotes", record.releaseNotes}};
}

}  // namespace

SimAppStore::SimAppStore() : records_{{kShippedTrackId, "com.nuvexa.domivara", "1.0", "7.0", "首个版本。"}} {}

void SimAppStore::putRecord(SimAppRecord record) {
  std::lock_guard lock(mutex_);
  for (SimAppRecord& kept : records_) {
    if (kept.trackId == record.trackId) {
      kept = std::move(record);
      return;
    }
  }
  records_.push_back(std::move(record));
}

void SimAppStore::removeAll() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

void SimAppStore::setUpdateKind(int kind) {
  std::lock_guard lock(mutex_);
  updateKind_ = kind;
}

int SimAppStore::updateKind() const {
  std::lock_guard lock(mutex_);
  return updateKind_;
}

std::string SimAppStore::lookup(const std::multimap<std::string, std::string>& query) const {
  const std::string id = firstOf(query, "id");
  const std::string bundleId = firstOf(query, "bundleId");
  nlohmann::json results = nlohmann::json::array();
  {
    std::lock_guard lock(mutex_);
    for (const SimAppRecord& record : records_) {
      bool matches = !id.empty() ? std::to_string(record.trackId) == id : record.bundleId == bundleId;
      if (matches && (!id.empty() || !bundleId.empty())) results.push_back(resultOf(record));
    }
  }
  return nlohmann::json{{"resultCount", results.size()}, {"results", results}}.dump();
}

}  // namespace cloudsim
