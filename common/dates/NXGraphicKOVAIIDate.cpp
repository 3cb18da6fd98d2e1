/*
 * Keeps two lazily made process-wide instances, each holding five shared date formatters, and
 * serves date texts through them. withInstance takes the instances lock, makes the chosen instance
 * on first use, rebuilds its formatters if the device's zone generation has changed, and then runs
 * the caller's lambda on it. Each instance also guards its own formatter set with its mutex:
 * getters copy out a shared pointer and setters replace one slot. getStringFromDate and
 * getStringFromDateForHNJ use the second instance; the other static helpers use the shared one
 * that shareIIDate returns.
 */
#include "common/dates/NXGraphicKOVAIIDate.h"

#include "platform/foundation/ProcessValue.h"

namespace {

using Style = platform::DateFormatter::Style;

// Both slots start empty, and made fills each one on first use.
struct Instances {
  std::shared_ptr<NXGraphicKOVAIIDate> shared;
  std::shared_ptr<NXGraphicKOVAIIDate> second;
};

// Used under its lock, the class lock: the helpers may be called from any thread.
platform::ProcessValue<Instances>& instances() {
  static platform::ProcessValue<Instances> all;
  return all;
}

// Returns the slot itself, so Instances keeps owning the instance.
std::shared_ptr<NXGraphicKOVAIIDate>& made(std::shared_ptr<NXGraphicKOVAIIDate>& slot) {
  if (!slot) slot = std::make_shared<NXGraphicKOVAIIDate>();
  return slot;
}

// Each call makes a new formatter; an empty locale leaves the formatter's default locale.
NXGraphicKOVAIIDate::Formatter patterned(const std::string& pattern, const std::string& locale,
                                         const platform::TimeZone& zone) {
  auto formatter = std::make_shared<platform::DateFormatter>();
  if (!locale.empty()) formatter->setLocale(locale);
  formatter->setTimeZone(zone);
  formatter->setDateFormat(pattern);
  return formatter;
}

// Style-based formatters get no explicit locale or zone.
NXGraphicKOVAIIDate::Formatter styled(Style dateStyle, Style timeStyle) {
  auto formatter = std::make_shared<platform::DateFormatter>();
  formatter->setDateStyle(dateStyle);
  formatter->setTimeStyle(timeStyle);
  return formatter;
}

}  // namespace

// Records the zone generation the formatters were built under, so followDeviceZone rebuilds only
// after that generation changes.
NXGraphicKOVAIIDate::NXGraphicKOVAIIDate()
    : formatters_(makeFormatters()), zoneGeneration_(platform::TimeZone::deviceGeneration()) {}

NXGraphicKOVAIIDate::Formatters NXGraphicKOVAIIDate::makeFormatters() {
  platform::TimeZone local = platform::TimeZone::device();
  Formatters made;
  made.formatter = patterned("yyyy-MM-dd-HH-mm-ss", "en_US", local);
  made.formatterForMain = patterned("yyyy-MMM-dd-HH-mm-ss", "", local);
  made.formatterHNJ = patterned("yyyy-MMM-dd-HH-mm-ss", "zh_Hans_cn", local);
  made.formatter1 = styled(Style::Medium, Style::None);
  made.formatter2 = styled(Style::Short, Style::Short);
  return made;
}

// The generation is read before the lock and compared under it, so a second caller that read the
// same generation finds it already recorded and returns.
void NXGraphicKOVAIIDate::followDeviceZone() {
  std::uint64_t generation = platform::TimeZone::deviceGeneration();
  std::lock_guard lock(mutex_);
  if (generation == zoneGeneration_) return;
  // Replacing the whole set drops any formatter a setter put in; holders of an earlier shared
  // pointer keep their old formatter alive.
  formatters_ = makeFormatters();
  zoneGeneration_ = generation;
}

// A pointer to member picks one of the five slots, so all getters and setters share one locked
// path. The copied shared pointer keeps the formatter alive even if put later replaces the slot.
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::get(Formatter Formatters::*field) const {
  std::lock_guard lock(mutex_);
  return formatters_.*field;
}

void NXGraphicKOVAIIDate::put(Formatter Formatters::*field, Formatter formatter) {
  std::lock_guard lock(mutex_);
  formatters_.*field = std::move(formatter);
}

std::shared_ptr<NXGraphicKOVAIIDate> NXGraphicKOVAIIDate::shareIIDate() {
  // Does not call followDeviceZone, so an instance obtained here may hold formatters for an older
  // zone until a helper next uses it.
  return instances().locked([](Instances& all) { return made(all.shared); });
}

template <typename Use>
auto NXGraphicKOVAIIDate::withInstance(bool second, Use use) {
  // The lambda runs while the instances lock is held, so helpers on different threads never use
  // these formatters at the same time.
  return instances().locked([&](Instances& all) {
    auto& instance = made(second ? all.second : all.shared);
    // Checked on every call, so the first text after a zone change already uses the new zone.
    instance->followDeviceZone();
    return use(*instance);
  });
}

std::string NXGraphicKOVAIIDate::getStringForMainFromDate(Date date) {
  return withInstance(false, [&](auto& iiDate) { return iiDate.formatterForMain()->string(date); });
}

std::string NXGraphicKOVAIIDate::getNowDateString() {
  return withInstance(false, [](auto& iiDate) { return iiDate.formatter()->string(Date::now()); });
}

std::string NXGraphicKOVAIIDate::getStringFromDate(Date date) {
  return withInstance(true, [&](auto& iiDate) { return iiDate.formatter()->string(date); });
}

std::string NXGraphicKOVAIIDate::getStringFromDateForHNJ(Date date) {
  return withInstance(true, [&](auto& iiDate) { return iiDate.formatterHNJ()->string(date); });
}

std::optional<NXGraphicKOVAIIDate::Date> NXGraphicKOVAIIDate::getDateFromString(std::string_view text) {
  return withInstance(false, [&](auto& iiDate) { return iiDate.formatter()->date(text); });
}

std::string NXGraphicKOVAIIDate::getSystemDateString(Date date) {
  return withInstance(false, [&](auto& iiDate) { return iiDate.formatter1()->string(date); });
}

std::string NXGraphicKOVAIIDate::getShortTimeAndDateString(Date date) {
  return withInstance(false, [&](auto& iiDate) { return iiDate.formatter2()->string(date); });
}

std::optional<NXGraphicKOVAIIDate::Date> NXGraphicKOVAIIDate::getShortTimeAndDateDate(std::string_view text) {
  // Parses text in the locale's short date and time styles, the same shape
  // getShortTimeAndDateString prints.
  return withInstance(false, [&](auto& iiDate) { return iiDate.formatter2()->date(text); });
}

// Each getter and setter pair below names one slot of Formatters and goes through get or put.
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::formatter() const {
  return get(&Formatters::formatter);
}
void NXGraphicKOVAIIDate::setFormatter(Formatter formatter) {
  put(&Formatters::formatter, std::move(formatter));
}
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::formatterForMain() const {
  return get(&Formatters::formatterForMain);
}
void NXGraphicKOVAIIDate::setFormatterForMain(Formatter formatter) {
  put(&Formatters::formatterForMain, std::move(formatter));
}
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::formatterHNJ() const {
  return get(&Formatters::formatterHNJ);
}
void NXGraphicKOVAIIDate::setFormatterHNJ(Formatter formatter) {
  put(&Formatters::formatterHNJ, std::move(formatter));
}
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::formatter1() const {
  return get(&Formatters::formatter1);
}
void NXGraphicKOVAIIDate::setFormatter1(Formatter formatter) {
  put(&Formatters::formatter1, std::move(formatter));
}
NXGraphicKOVAIIDate::Formatter NXGraphicKOVAIIDate::formatter2() const {
  return get(&Formatters::formatter2);
}
void NXGraphicKOVAIIDate::setFormatter2(Formatter formatter) {
  put(&Formatters::formatter2, std::move(formatter));
}
