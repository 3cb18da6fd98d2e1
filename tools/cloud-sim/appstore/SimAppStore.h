#pragma once
// The application store's public lookup, simulated beside the cloud: it keeps the store's records of
// applications (identifier, bundle identifier, version, the lowest system it runs on, release notes) and
// answers GET /<country>/lookup?id=N or ?bundleId=B with {"resultCount", "results"}, the matching records
// in the store's field names. It also holds what the cloud's update query answers for the application:
// 0 nothing to offer, 1 an update offered, 2 an update required.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cloudsim {

struct SimAppRecord {
  std::int64_t trackId = 0;
  std::string bundleId;
  std::string version;
  std::string minimumOsVersion;
  std::string releaseNotes;
};

class SimAppStore {
 public:
  // Holds the shipped application, at version 1.0, with nothing to offer.
  SimAppStore();

  // Replaces the record with the same trackId, or adds it.
  void putRecord(SimAppRecord record);
  void removeAll();
  void setUpdateKind(int kind);
  int updateKind() const;

  // The reply body of a lookup with these query parameters.
  std::string lookup(const std::multimap<std::string, std::string>& query) const;

 private:
  mutable std::mutex mutex_;
  std::vector<SimAppRecord> records_;
  int updateKind_ = 0;
};

}  // namespace cloudsim
