/*
 * Keeps, in one shared instance, what the application hands the statistics service. Registration
 * and policy calls overwrite the latest values and count how often they came. Crash reporting
 * switches on with its mode, and page views and count events are appended in order. The device
 * identifier lives in the application's defaults rather than in the instance.
 */
#include "platform/statistics/StatisticsService.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"

namespace statistics {

namespace {
// The library's own key in the application's defaults.
constexpr char kDeviceIdentifierKey[] = "statistics.deviceIdentifier";
}  // namespace

StatisticsService& StatisticsService::shared() {
  static platform::ProcessValue<StatisticsService> shared;
  return shared.get();
}

void StatisticsService::registerApp(const std::string& channel) {
  ++registrations_;
  channel_ = channel;
}

void StatisticsService::setUploadPolicy(int policy, int interval) {
  ++policySettings_;
  policy_ = policy;
  interval_ = interval;
}

void StatisticsService::setCrashReporting(int mode) {
  crashReporting_ = true;
  crashMode_ = mode;
}

// Page records leave category and key empty; event records leave page empty.
void StatisticsService::recordPage(const std::string& name) {
  records_.push_back({StatisticsRecord::Kind::Page, name, {}, {}});
}

void StatisticsService::recordCountEvent(const std::string& category, const std::string& key) {
  records_.push_back({StatisticsRecord::Kind::Event, {}, category, key});
}

std::string StatisticsService::deviceIdentifier() const {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // A missing or empty stored value is replaced by a new UUID string. That string is saved, so
  // later calls return the same one.
  if (auto kept = defaults.string(kDeviceIdentifierKey); kept && !kept->empty()) return *kept;
  std::string made = platform::uuidString();
  defaults.setString(kDeviceIdentifierKey, made);
  return made;
}

}  // namespace statistics
