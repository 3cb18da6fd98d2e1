/*
 * Folds a UTF-8 text with ICU's full case folding and returns the result as UTF-8.
 */
#include "store/objectstore/TextFolding.h"

#include <unicode/unistr.h>

namespace objectstore {

std::string foldCase(std::string_view text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  unicode.foldCase();
  std::string folded;
  unicode.toUTF8String(folded);
  return folded;
}

}  // namespace objectstore
