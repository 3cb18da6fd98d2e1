/*
 * Keeps one process-wide DeviceFacts behind a mutex. The first current() builds it from the
 * configuration, set() replaces it, and reset() drops it so that the next current() reads the
 * configuration again. current() returns a copy, so callers never see a later set().
 */
#include "platform/foundation/DeviceFacts.h"

#include <mutex>
#include <optional>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/TextNumbers.h"

namespace platform {
namespace {

std::mutex gMutex;
std::optional<DeviceFacts> gFacts;

DeviceFacts configured() {
  DeviceFacts facts;
  Configuration& config = Configuration::shared();
  // Each key falls back to the default DeviceFacts already holds, so a missing key leaves that
  // field unchanged.
  facts.model = config.string("device.model", facts.model);
  facts.machine = config.string("device.machine", facts.machine);
  facts.systemVersion = config.string("device.systemVersion", facts.systemVersion);
  facts.deviceName = config.string("device.name", facts.deviceName);
  facts.screenWidth = config.number("device.screenWidth", facts.screenWidth);
  facts.screenHeight = config.number("device.screenHeight", facts.screenHeight);
  facts.screenScale = config.number("device.screenScale", facts.screenScale);
  facts.bundleIdentifier = config.string("app.bundleIdentifier", facts.bundleIdentifier);
  facts.appVersion = config.string("app.version", facts.appVersion);
  facts.buildVersion = config.string("app.build", facts.buildVersion);
  facts.appName = config.string("app.name", facts.appName);
  facts.region = config.string("device.region", facts.region);
  Value languages = config.value("device.preferredLanguages");
  // The default languages are replaced only by a non-empty array, and each entry is taken through
  // stringValue().
  if (languages.isArray() && !languages.empty()) {
    facts.preferredLanguages.clear();
    for (const Value& language : languages.array())
      facts.preferredLanguages.push_back(language.stringValue());
  }
  return facts;
}

}  // namespace

DeviceFacts DeviceFacts::current() {
  std::lock_guard lock(gMutex);
  if (!gFacts) gFacts = configured();
  return *gFacts;
}

void DeviceFacts::set(const DeviceFacts& facts) {
  std::lock_guard lock(gMutex);
  gFacts = facts;
}

void DeviceFacts::reset() {
  std::lock_guard lock(gMutex);
  gFacts.reset();
}

double DeviceFacts::systemVersionNumber() const {
  return readLeadingDouble(systemVersion);
}

}  // namespace platform
