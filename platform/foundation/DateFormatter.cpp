/*
 * Wraps an ICU DateFormat behind DateFormatter's settings. The setters only record the pattern,
 * styles, locale, zone and leniency and drop the built format; Impl::get() builds it again on the
 * next string() or date() call. A pattern and the date and time styles exclude each other, so
 * setting one clears the other. Parsing must consume the whole input, and a failed parse with a
 * pattern is retried once with relaxedPattern. formatDate and parseDate reuse formatters from a
 * per-thread cache.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <tuple>

#include "platform/foundation/Locale.h"

namespace platform {
namespace {

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
  switch (style) {
    case DateFormatter::Style::Short:
      return icu::DateFormat::kShort;
    case DateFormatter::Style::Medium:
      return icu::DateFormat::kMedium;
    case DateFormatter::Style::Long:
      return icu::DateFormat::kLong;
    case DateFormatter::Style::Full:
      return icu::DateFormat::kFull;
    default:
      return icu::DateFormat::kNone;
  }
}

bool isPatternLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The pattern with two-letter numeric fields cut to one letter where a literal separates them from their
// neighbours, so that "2015-3-1" reads with "yyyy-MM-dd" (abutting fields keep their widths).
std::string relaxedPattern(const std::string& pattern) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // The quote itself is copied and toggles quoting, so letters inside quoted literals are never
    // cut.
    if (c == '\'') quoted = !quoted;
    bool numeric = !quoted && std::string_view("dMHhmskK").find(c) != std::string_view::npos;
    // A pair is cut only when neither side touches another letter: "yyyy-MM-dd" becomes
    // "yyyy-M-d", while "yyyyMMdd" and "MMM" stay as they are, since there the digit count marks
    // where the fields end.
    if (numeric && i + 1 < pattern.size() && pattern[i + 1] == c &&
        (i + 2 >= pattern.size() || !isPatternLetter(pattern[i + 2])) &&
        (i == 0 || !isPatternLetter(pattern[i - 1]))) {
      out += c;
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::optional<UDate> parseWhole(icu::DateFormat& format, const icu::UnicodeString& input) {
  icu::ParsePosition position(0);
  UDate parsed = format.parse(input, position);
  // Fails when ICU reports an error or stops short of the end, so "2015-03-01x" is refused rather
  // than read as its prefix.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return parsed;
}

}  // namespace

struct DateFormatter::Impl {
  std::string pattern;
  std::string locale = Locale::current();
  TimeZone zone = TimeZone::device();
  Style dateStyle = Style::None;
  Style timeStyle = Style::None;
  bool lenient = false;
  // Built lazily and mutable, so the const string() and date() can build it; every setter resets
  // it.
  mutable std::unique_ptr<icu::DateFormat> format;

  icu::DateFormat* get() const {
    if (format) return format.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale(locale.c_str());
    // A pattern takes precedence. With neither a pattern nor a style, no format is built, and
    // string() then returns "" and date() nullopt.
    if (!pattern.empty()) {
      format =
          std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), icuLocale, status);
    } else if (dateStyle != Style::None || timeStyle != Style::None) {
      format.reset(
          icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale));
    }
    if (U_FAILURE(status)) format.reset();
    if (!format) return nullptr;
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier())));
    // Parsing always takes unpadded numbers and loose white space; only lenient formatters also let
    // out-of-range fields roll over.
    format->setLenient(true);
    format->setCalendarLenient(lenient);
    return format.get();
  }
};

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}
DateFormatter::~DateFormatter() = default;

// Copies only the settings; the built ICU format is never shared and is rebuilt on first use.
DateFormatter::DateFormatter(const DateFormatter& other) : impl_(std::make_unique<Impl>()) {
  *this = other;
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
  if (this == &other) return *this;
  impl_->pattern = other.impl_->pattern;
  impl_->locale = other.impl_->locale;
  impl_->zone = other.impl_->zone;
  impl_->dateStyle = other.impl_->dateStyle;
  impl_->timeStyle = other.impl_->timeStyle;
  impl_->lenient = other.impl_->lenient;
  impl_->format.reset();
  return *this;
}

void DateFormatter::setDateFormat(std::string pattern) {
  impl_->pattern = std::move(pattern);
  impl_->dateStyle = impl_->timeStyle = Style::None;
  impl_->format.reset();
}

const std::string& DateFormatter::dateFormat() const {
  return impl_->pattern;
}

void DateFormatter::setLocale(std::string identifier) {
  // An empty identifier means the current locale.
  impl_->locale = identifier.empty() ? Locale::current() : std::move(identifier);
  impl_->format.reset();
}

const std::string& DateFormatter::locale() const {
  return impl_->locale;
}

void DateFormatter::setTimeZone(TimeZone zone) {
  impl_->zone = std::move(zone);
  impl_->format.reset();
}

const TimeZone& DateFormatter::timeZone() const {
  return impl_->zone;
}

void DateFormatter::setDateStyle(Style style) {
  impl_->dateStyle = style;
  impl_->pattern.clear();
  impl_->format.reset();
}

void DateFormatter::setTimeStyle(Style style) {
  impl_->timeStyle = style;
  impl_->pattern.clear();
  impl_->format.reset();
}

void DateFormatter::setLenient(bool lenient) {
  impl_->lenient = lenient;
  impl_->format.reset();
}

std::string DateFormatter::string(Date date) const {
  icu::DateFormat* format = impl_->get();
  if (!format) return {};
  icu::UnicodeString text;
  format->format(date.secondsSince1970 * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
  icu::DateFormat* format = impl_->get();
  if (!format || text.empty()) return std::nullopt;
  icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::optional<UDate> parsed = parseWhole(*format, input);
  // Only patterns get the second try; style-based formats fail on the first.
  if (!parsed && !impl_->pattern.empty()) {
    std::string relaxed = relaxedPattern(impl_->pattern);
    if (relaxed != impl_->pattern) {
      if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) {
        // A copy takes the relaxed pattern, so the cached format keeps the caller's pattern.
        icu::SimpleDateFormat loose(*simple);
        loose.applyPattern(icu::UnicodeString::fromUTF8(relaxed));
        parsed = parseWhole(loose, input);
      }
    }
  }
  if (!parsed) return std::nullopt;
  // ICU dates are milliseconds since 1970; Date holds seconds.
  return Date{*parsed / 1000.0};
}

namespace {

DateFormatter& cachedFormatter(const std::string& pattern, const std::string& locale,
                               const std::optional<TimeZone>& zone) {
  // Per thread, which is what lets formatDate and parseDate be used from any thread without a
  // lock.
  thread_local std::map<std::tuple<std::string, std::string, std::string>, DateFormatter> cache;
  // The zone is resolved before keying, so nullopt and the device's zone share one entry, and a
  // changed device zone gets a new one.
  TimeZone resolved = zone ? *zone : TimeZone::device();
  auto key = std::make_tuple(pattern, locale, resolved.identifier());
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Once more than 64 entries exist, the whole cache is emptied rather than trimmed.
    if (cache.size() > 64) cache.clear();
    DateFormatter formatter;
    formatter.setDateFormat(pattern);
    formatter.setLocale(locale);
    formatter.setTimeZone(resolved);
    it = cache.emplace(key, std::move(formatter)).first;
  }
  // The reference stays valid until a later call on this thread empties the cache.
  return it->second;
}

}  // namespace

std::string formatDate(Date date, const std::string& pattern, const std::string& locale,
                       const std::optional<TimeZone>& zone) {
  return cachedFormatter(pattern, locale, zone).string(date);
}

std::optional<Date> parseDate(std::string_view text, const std::string& pattern, const std::string& locale,
                              const std::optional<TimeZone>& zone) {
  return cachedFormatter(pattern, locale, zone).date(text);
}

}  // namespace platform
