/*
 * Locates top-level entries in writer-layout text by searching for line starts, so ranges of
 * entries can be cut or parsed alone. split takes the text over only when its layout is
 * recognised. entries and parse then index starts_, whose last offset is the closing's.
 */
#include "Cloud4Function/actionlog/files/PropertyListArrayText.h"

#include "platform/foundation/PropertyList.h"

std::optional<PropertyListArrayText> PropertyListArrayText::split(std::string& text) {
  if (text.size() < kHeader.size() + kClosing.size() || !text.starts_with(kHeader) ||
      !text.ends_with(kClosing))
    return std::nullopt;
  // body stops where the closing begins, so no search ever matches inside the closing.
  const std::size_t first = kHeader.size(), end = text.size() - kClosing.size();
  std::string_view body(text.data(), end);
  PropertyListArrayText view;
  if (first < end) {
    // A non-empty body must open with a tab and a start tag and end with ">\n": "\t</x>\n" is
    // refused since its third byte is '/'.
    if (end - first < 3 || !body.ends_with(">\n") || !body.substr(first).starts_with("\t<") ||
        body[first + 2] == '/')
      return std::nullopt;
    view.starts_.push_back(first);
    for (std::size_t found = body.find("\n\t<", first); found != std::string_view::npos;
         found = body.find("\n\t<", found + 1)) {
      // found + 1 skips the line feed, so each recorded offset is the entry's tab.
      if (found + 3 < end && body[found + 3] != '/') view.starts_.push_back(found + 1);
    }
  }
  // This final offset makes count() equal size - 1 and lets entries(from, count()) end at the
  // closing.
  view.starts_.push_back(end);
  view.text_ = std::move(text);
  return view;
}

std::string_view PropertyListArrayText::entries(std::size_t from, std::size_t to) const {
  return std::string_view(text_).substr(starts_[from], starts_[to] - starts_[from]);
}

std::optional<platform::Array> PropertyListArrayText::parse(std::size_t from, std::size_t to) const {
  if (from == to) return platform::Array{};
  std::optional<platform::Value> root = platform::parsePropertyList(document({entries(from, to)}));
  // Checking the count catches a range whose texts do not split into exactly to - from values.
  if (!root || !root->isArray() || root->size() != to - from) return std::nullopt;
  return root->array();
}

std::string PropertyListArrayText::document(std::initializer_list<std::string_view> entryTexts) {
  std::size_t size = kHeader.size() + kClosing.size();
  for (std::string_view part : entryTexts) size += part.size();
  std::string text;
  text.reserve(size);
  text += kHeader;
  for (std::string_view part : entryTexts) text += part;
  text += kClosing;
  return text;
}
