/*
 * Formats a double with ICU's root locale, so the output uses '.' and ASCII digits whatever the
 * process locale. It uses a fixed number of fraction digits, half-even rounding and no grouping
 * separators. Any ICU failure gives an empty string.
 */
#include "platform/foundation/NumberText.h"

#include <unicode/numberformatter.h>

namespace platform {

std::string formatDecimal(double value, int fractionDigits) {
  using namespace icu::number;
  UErrorCode status = U_ZERO_ERROR;
  // With 0 fraction digits, 2.5 gives "2" and 3.5 gives "4"; with 1, 16 gives "16.0".
  LocalizedNumberFormatter formatter = NumberFormatter::withLocale(icu::Locale::getRoot())
                                           .precision(Precision::fixedFraction(fractionDigits))
                                           .roundingMode(UNUM_ROUND_HALFEVEN)
                                           .grouping(UNUM_GROUPING_OFF);
  std::string out;
  formatter.formatDouble(value, status).toString(status).toUTF8String(out);
  // status carries through both calls, so a failure in either one makes the result empty.
  return U_SUCCESS(status) ? out : std::string();
}

}  // namespace platform
