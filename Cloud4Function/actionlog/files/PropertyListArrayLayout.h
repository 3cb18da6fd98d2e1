#pragma once
// The XML layout in which the pending-upload files are written, the platform writer's: a fixed header, each
// top-level entry starting with one tab and ending with a line feed, a fixed closing. Kept in that layout, a
// file's entries are runs of bytes that can be copied, cut and reordered without serialising them again.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace PropertyListArrayLayout {

inline constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<array>\n";
inline constexpr std::string_view kClosing = "</array>\n</plist>\n";

// The XML of any value, its texts made safe as below. Nullopt when it cannot be written (a null inside).
std::optional<std::string> xmlOf(const platform::Value& value);

// The entries as they stand between the header and the closing. Texts are made safe for every XML reader
// first: control characters other than tab, line feed and carriage return are dropped (XML cannot hold
// them), byte sequences that are not UTF-8 and the two code points XML excludes (U+FFFE, U+FFFF) become
// U+FFFD, and a carriage return is written as a character reference (a reader turns a raw one into a line
// feed). Nullopt when an entry cannot be written (a null inside it).
std::optional<std::string> entriesText(const platform::Array& entries);

// A whole document made of runs of entries.
std::string document(std::initializer_list<std::string_view> entryRuns);

// The entries of a run, parsed; nullopt unless they parse into exactly `count` values.
std::optional<platform::Array> parseEntries(std::string_view entryRun, std::size_t count);

}  // namespace PropertyListArrayLayout
