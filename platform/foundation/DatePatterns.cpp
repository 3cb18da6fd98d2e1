/*
 * Asks ICU's pattern generator for the locale's best pattern for a skeleton, building a new
 * generator on each call and returning "" on any failure.
 */
#include "platform/foundation/DatePatterns.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace platform {

std::string bestDatePattern(const std::string& skeleton, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.c_str()), status));
  if (U_FAILURE(status) || !generator) return {};
  icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
  if (U_FAILURE(status)) return {};
  std::string out;
  pattern.toUTF8String(out);
  return out;
}

}  // namespace platform
