#include "platform/ui/text/TextEditing.h"

#include <algorithm>

namespace ui {
namespace {

bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == 0x3000;
}

}  // namespace

platform::Utf16Range clampedRange(const std::string& text, platform::Utf16Range range) {
  std::size_t length = platform::utf16Length(text);
  range.location = std::min(range.location, length);
  range.length = std::min(range.length, length - range.location);
  return range;
}

platform::Utf16Range backwardDeletionRange(const std::string& text, platform::Utf16Range selection) {
  selection = clampedRange(text, selection);
  if (selection.length > 0) return selection;
  if (selection.location == 0) return {0, 0};
  std::u16string units = platform::toUtf16(text);
  std::size_t start = selection.location - 1;
  if (start > 0 && isLowSurrogate(units[start])) --start;
  return {start, selection.location - start};
}

platform::Utf16Range wordAround(const std::string& text, std::size_t caret) {
  std::u16string units = platform::toUtf16(text);
  caret = std::min(caret, units.size());
  std::size_t start = caret, end = caret;
  while (start > 0 && !isSpace(units[start - 1])) --start;
  while (end < units.size() && !isSpace(units[end])) ++end;
  return {start, end - start};
}

std::string secureDots(const std::string& text) {
  std::u16string units = platform::toUtf16(text);
  std::string dots;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!isLowSurrogate(units[i])) dots += "\u2022";
  }
  return dots;
}

}  // namespace ui
