// Small answers about devices on sale, the locale and the phone's identifiers.

#include <optional>

#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/LikePattern.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"

// The first entry whose DeviceType is a string matching the name decides the answer, and later
// entries are not looked at. A Status of 1 gives true and any other status gives false. With no
// stored list, or with no entry that matches, the answer is false.
bool NXCommDataController::checkOnSellDeviceWithDeviceName(const std::string& deviceName) {
  platform::Value devices = platform::UserDefaults::standard().object("OnSellDevice");
  for (const platform::Value& entry : devices.array()) {
    const platform::Value& type = entry["DeviceType"];
    if (type.isString() && platform::matchesLikePattern(type.string(), deviceName))
      return entry["Status"].intValue() == 1;
  }
  return false;
}

bool NXCommDataController::isUSAOrCanada() {
  std::string region = platform::Locale::regionCode(platform::Locale::current());
  // Only the current locale's region code counts, so a phone set to another language in the United
  // States still gives true.
  return region == "US" || region == "CA";
}

std::string NXCommDataController::macAddress() {
  return fetchUUID();
}

std::string NXCommDataController::GetCurrentLanguage() {
  // The language is read once per process under a lock and then kept, so a later change of
  // preferred languages is not seen.
  static platform::ProcessValue<std::optional<std::string>> language;
  return language.locked([](std::optional<std::string>& kept) {
    if (!kept) {
      std::vector<std::string> languages = platform::DeviceFacts::current().preferredLanguages;
      // With no preferred languages the kept answer is the empty string, which is then returned
      // every time.
      kept = languages.empty() ? std::string() : languages.front();
    }
    return *kept;
  });
}
