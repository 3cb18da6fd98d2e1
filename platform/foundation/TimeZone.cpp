/*
 * Keeps the device time zone as an identifier string: an override set through setDevice, or else
 * the host zone, which ICU detects once. gMutex guards the override. Each change of the override
 * raises gGeneration, so a holder of a cached zone can compare deviceGeneration() to see that it
 * is stale. named() and secondsFromGmt() ask ICU for a fresh zone built from the identifier on
 * every call.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"

namespace platform {
namespace {

std::mutex gMutex;
std::optional<std::string> gDeviceOverride;
std::atomic<std::uint64_t> gGeneration{1};

std::string hostIdentifier() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  zone->getID(id);
  std::string text;
  id.toUTF8String(text);
  return text.empty() ? "GMT" : text;
}

}  // namespace

TimeZone TimeZone::device() {
  std::lock_guard lock(gMutex);
  if (gDeviceOverride) return TimeZone(*gDeviceOverride);
  // The host zone is detected on the first call that finds no override, then kept for the life of
  // the process.
  static const std::string host = hostIdentifier();
  return TimeZone(host);
}

void TimeZone::setDevice(const TimeZone& zone) {
  {
    std::lock_guard lock(gMutex);
    // Setting the identifier already in force neither bumps the generation nor posts the
    // notification.
    if (gDeviceOverride == zone.identifier_) return;
    gDeviceOverride = zone.identifier_;
    ++gGeneration;
  }
  // The post runs after the lock is released. An observer that calls device() would otherwise try
  // to lock the non-recursive gMutex a second time.
  NotificationCenter::defaultCenter().post(kSystemTimeZoneDidChange);
}

void TimeZone::resetDevice() {
  std::lock_guard lock(gMutex);
  // The generation moves only when an override was actually in place.
  if (gDeviceOverride) ++gGeneration;
  gDeviceOverride.reset();
}

std::uint64_t TimeZone::deviceGeneration() {
  return gGeneration;
}

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
  icu::UnicodeString id;
  zone->getID(id);
  // ICU answers an unknown identifier with a zone whose ID is "Etc/Unknown". That answer is
  // accepted only when that very ID was asked for.
  if (id == UNICODE_STRING_SIMPLE("Etc/Unknown") && identifier != "Etc/Unknown") return std::nullopt;
  return TimeZone(identifier);
}

TimeZone TimeZone::fixedOffset(int secondsFromGmt) {
  if (secondsFromGmt == 0) return TimeZone("GMT");
  int total = std::abs(secondsFromGmt) / 60;
  char text[32];
  // Seconds below a whole minute are dropped. For example, -19800 gives 330 minutes and the text
  // "GMT-05:30".
  std::snprintf(text, sizeof text, "GMT%c%02d:%02d", secondsFromGmt < 0 ? '-' : '+', total / 60, total % 60);
  return TimeZone(text);
}

int TimeZone::secondsFromGmt(Date at) const {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier_)));
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU works in milliseconds, and false marks `at` as UTC. A raw offset of 3600000 plus a DST
  // offset of 3600000 gives 7200 seconds.
  zone->getOffset(at.secondsSince1970 * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return 0;
  return (raw + dst) / 1000;
}

}  // namespace platform
