/*
 * Answers the current locale identifier from an override when one is set. Otherwise it builds one
 * from DeviceFacts' first preferred language and region. A region is read out of an identifier
 * through ICU.
 */
#include "platform/foundation/Locale.h"

#include <unicode/locid.h>

#include <mutex>
#include <optional>

#include "platform/foundation/DeviceFacts.h"

namespace platform {
namespace {

std::mutex gMutex;
std::optional<std::string> gCurrent;

}  // namespace

std::string Locale::current() {
  {
    std::lock_guard lock(gMutex);
    // The lock covers only the override; the device-derived value is built outside it.
    if (gCurrent) return *gCurrent;
  }
  DeviceFacts facts = DeviceFacts::current();
  std::string language = facts.preferredLanguages.empty() ? "en" : facts.preferredLanguages.front();
  for (char& c : language) {
    // Language tags use '-' where locale identifiers use '_': "zh-Hans" with region "CN" gives
    // "zh_Hans_CN".
    if (c == '-') c = '_';
  }
  return facts.region.empty() ? language : language + "_" + facts.region;
}

void Locale::setCurrent(const std::string& identifier) {
  std::lock_guard lock(gMutex);
  gCurrent = identifier;
}

void Locale::resetCurrent() {
  std::lock_guard lock(gMutex);
  gCurrent.reset();
}

std::string Locale::regionCode(const std::string& identifier) {
  // ICU parses the identifier, and getCountry gives its region part, empty when there is none.
  return icu::Locale(identifier.c_str()).getCountry();
}

}  // namespace platform
