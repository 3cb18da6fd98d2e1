#pragma once
// The text of an array property list in the XML layout the platform's writer produces: a fixed header, one
// top-level entry after another, a fixed closing. In that layout every top-level entry begins on a line that
// starts with exactly one tab and "<" not followed by "/" (deeper lines start with more tabs, and "<" inside
// texts is always escaped), so entries can be found, cut and reordered without parsing them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class PropertyListArrayText {
 public:
  static constexpr std::string_view kHeader =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<array>\n";
  static constexpr std::string_view kClosing = "</array>\n</plist>\n";

  // Takes the text over when it is in the writer's layout; nullopt (and the text left alone) otherwise
  // (another writer, a binary list, an empty "<array/>").
  static std::optional<PropertyListArrayText> split(std::string& text);

  std::size_t count() const { return starts_.size() - 1; }
  // The text of entries [from, to).
  std::string_view entries(std::size_t from, std::size_t to) const;
  // Entries [from, to) parsed; nullopt when they do not parse.
  std::optional<platform::Array> parse(std::size_t from, std::size_t to) const;

  // A whole document made of entry texts.
  static std::string document(std::initializer_list<std::string_view> entryTexts);

 private:
  std::string text_;
  // Offsets of each entry's first character, then the offset of the closing.
  std::vector<std::size_t> starts_;
};
