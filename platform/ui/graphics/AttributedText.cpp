/*
 * Keeps UTF-8 text with attribute runs held as byte offsets, turning callers' UTF-16 ranges into
 * bytes by measuring substrings.
 */
#include "platform/ui/graphics/AttributedText.h"

namespace ui {

AttributedText::AttributedText(std::string text, TextAttributes attributes) : text_(std::move(text)) {
  if (attributes.font || attributes.color) runs_.push_back(Run{0, text_.size(), std::move(attributes)});
}

void AttributedText::addAttributes(platform::Utf16Range range, TextAttributes attributes) {
  // The start byte is the UTF-8 length of everything before the range, e.g. range {2, 3} over
  // "aébc" starts at byte 3.
  std::size_t start = platform::utf16Substring(text_, {0, range.location}).size();
  std::size_t end = start + platform::utf16Substring(text_, range).size();
  if (end > start) runs_.push_back(Run{start, end, std::move(attributes)});
}

void AttributedText::append(const AttributedText& other) {
  std::size_t offset = text_.size();
  text_ += other.text_;
  for (const Run& run : other.runs_)
    runs_.push_back(Run{run.byteStart + offset, run.byteEnd + offset, run.attributes});
  // The receiver's paragraph style wins, and the other's is taken only when this text has none.
  if (!paragraph_) paragraph_ = other.paragraph_;
}

}  // namespace ui
