/*
 * Reads and writes the preference texts in the standard user defaults, and broadcasts a unit
 * choice to the unit's readers.
 */
#include "app/preferences/PreferenceSettings.h"

#include "common/notifications/ReadingNotifications.h"
#include "common/units/UnitSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

const char* switchImageFor(const char* key) {
  return platform::UserDefaults::standard().string(key) == "YES" ? kSwitchOnImage : kSwitchOffImage;
}

std::string toggleSwitch(const char* key) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Seeding "NO" makes the first toggle of a missing key write "YES".
  if (!defaults.has(key)) defaults.setString(key, "NO");
  // Any value other than "NO", for example "maybe", turns to "NO", so a toggle from an odd value
  // shows the switch off.
  std::string turned = defaults.string(key) == "NO" ? "YES" : "NO";
  defaults.setString(key, turned);
  return turned;
}

std::string bpUnitText() {
  return readUnit(kBPUnitKey) == "mmHg" ? "mmHg" : "kPa";
}

void chooseBPUnit(const std::string& unit, const void* sender) {
  // The unit is written only when a non-empty unit is already kept; the four notifications go out
  // either way.
  if (!readUnit(kBPUnitKey).value_or("").empty()) writeUnit(kBPUnitKey, unit);
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.post(kRefreshUnitLabelNotification);
  center.post(kRefreshBPTrendTableViewDataNotification, sender);
  center.post(kRefreshHeartRateTableViewDataNotification, sender);
  center.post(kBPHistoryViewShouldRefreshNotification);
}
