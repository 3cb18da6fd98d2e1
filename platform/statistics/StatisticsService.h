#pragma once
// The usage-statistics service's client library, as a stand-in: registration under a channel, the upload
// policy, crash reporting, page views and count events. It keeps everything it was handed (in memory, for
// tests to see) and a device identifier of its own. Main thread only.

#include <string>
#include <vector>

namespace statistics {

struct StatisticsRecord {
  enum class Kind { Page, Event };
  Kind kind = Kind::Page;
  std::string page;      // a page view's name
  std::string category;  // a count event's category and key
  std::string key;
  bool operator==(const StatisticsRecord&) const = default;
};

class StatisticsService {
 public:
  static StatisticsService& shared();

  void registerApp(const std::string& channel);
  void setUploadPolicy(int policy, int interval);
  void setCrashReporting(int mode);
  void recordPage(const std::string& name);
  void recordCountEvent(const std::string& category, const std::string& key);

  // The library's identifier of this phone: made once and kept in the defaults.
  std::string deviceIdentifier() const;

  // What the library was handed.
  const std::vector<StatisticsRecord>& records() const { return records_; }
  int registrations() const { return registrations_; }
  const std::string& channel() const { return channel_; }
  int uploadPolicy() const { return policy_; }
  int uploadInterval() const { return interval_; }
  int policySettings() const { return policySettings_; }
  bool crashReportingOn() const { return crashReporting_; }
  int crashReportingMode() const { return crashMode_; }

 private:
  std::vector<StatisticsRecord> records_;
  int registrations_ = 0;
  std::string channel_;
  int policy_ = -1;
  int interval_ = 0;
  int policySettings_ = 0;
  bool crashReporting_ = false;
  int crashMode_ = -1;
};

}  // namespace statistics
