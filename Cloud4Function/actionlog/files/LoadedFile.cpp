/*
 * Reads a property-list array file in windows. A scanner marks each entry's span; each window's
 * new entries are parsed as a small document of their own to check them, then hashed. Alongside
 * this, the file is checked against the writer's layout. A file in that layout yields entries
 * placed at their offsets in the file. One in another layout is copied into a held document laid
 * out anew. A file the scanner does not handle falls back to a parse of the whole file.
 */
#include "Cloud4Function/actionlog/files/LoadedFile.h"

#include <string_view>

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"
#include "platform/foundation/PropertyList.h"

namespace Layout = PropertyListArrayLayout;

namespace {

// The first window is 1 MiB; it grows only when an entry does not fit.
constexpr std::uint64_t kWindowBytes = 1 << 20;

LoadedFile damaged() {
  return LoadedFile{LoadedFile::Kind::Damaged, {}, nullptr, {}};
}

LoadedFile unreadable() {
  return LoadedFile{LoadedFile::Kind::Unreadable, {}, nullptr, {}};
}

LoadedFile heldDocument(const NewEntries& entries) {
  // The document is shared, so copies of the LoadedFile point at one string.
  auto document = std::make_shared<std::string>(Layout::document({entries.text}));
  return LoadedFile{
      LoadedFile::Kind::Array, entries.placedAt(Layout::kHeader.size(), false), std::move(document), {}};
}

// For what the scan does not read: the parser decides, on the whole file.
LoadedFile parsedWhole(const OpenedFile& file) {
  std::optional<std::string> bytes = file.read(0, file.identity().size);
  if (!bytes) return unreadable();
  std::optional<platform::Value> root = platform::parsePropertyList(*bytes);
  if (!root) return damaged();
  // A root other than an array is kept so the caller can return it.
  if (!root->isArray()) return LoadedFile{LoadedFile::Kind::OtherRoot, {}, nullptr, std::move(*root)};
  std::optional<NewEntries> entries = NewEntries::of(root->array());
  if (!entries) return damaged();
  return heldDocument(*entries);
}

// Whether the file is in the writer's layout: the header, each entry on lines of its own after one tab,
// nothing between them, the closing.
class LayoutCheck {
 public:
  // The entries that ended in a window starting at `from`.
  void entries(std::string_view window, std::uint64_t from, const EntrySpan* first, const EntrySpan* end) {
    for (const EntrySpan* span = first; laidOut_ && span != end; ++span) {
      // In the writer's layout each entry begins two bytes after the previous one ends: a line
      // feed, then a tab. With a 40-byte header, the header's line feed is at 39 and the first
      // entry starts at 41. The line feed must fall inside this window, or the file counts as laid
      // out otherwise.
      laidOut_ = previousEnd_ >= from && span->begin == previousEnd_ + 2 &&
                 window[previousEnd_ - from] == '\n' && window[span->begin - 1 - from] == '\t';
      previousEnd_ = span->end;
    }
  }

  bool laidOut(const OpenedFile& file) const {
    const std::uint64_t size = file.identity().size;
    // The size test keeps the subtraction from wrapping below zero. The last entry's line feed and
    // the closing must end exactly at the file's end, and the header must match byte for byte.
    return laidOut_ && size > Layout::kClosing.size() && previousEnd_ == size - Layout::kClosing.size() - 1 &&
           file.read(0, Layout::kHeader.size()) == Layout::kHeader &&
           file.read(previousEnd_, Layout::kClosing.size() + 1) == "\n" + std::string(Layout::kClosing);
  }

 private:
  bool laidOut_ = true;
  // Where the header's last line feed is, before the first entry.
  std::uint64_t previousEnd_ = Layout::kHeader.size() - 1;
};

// A file in another layout, laid out anew in memory.
LoadedFile heldAnew(const OpenedFile& file, const std::vector<EntrySpan>& spans) {
  NewEntries entries;
  entries.lengths.reserve(spans.size());
  for (const EntrySpan& span : spans) {
    std::optional<std::string> entry = file.read(span.begin, span.end - span.begin);
    if (!entry) return unreadable();
    entries.text += '\t';
    entries.text += *entry;
    entries.text += '\n';
    // Two more bytes for the tab before the entry and the line feed after it.
    entries.lengths.push_back(entry->size() + 2);
  }
  return heldDocument(entries);
}

}  // namespace

LoadedFile LoadedFile::of(const OpenedFile& file) {
  const std::uint64_t size = file.identity().size;
  PropertyListArrayScan scan;
  std::vector<EntrySpan> spans;
  std::vector<std::uint64_t> hashes;
  LayoutCheck layout;
  std::uint64_t windowBytes = kWindowBytes;
  for (;;) {
    const std::uint64_t from = scan.resumeAt();
    // The last window stops at the file's end; `from + length == size` tells the scanner no more
    // bytes follow.
    const std::uint64_t length = std::min(windowBytes, size - from);
    std::optional<std::string> window = file.read(from, length);
    if (!window) return unreadable();
    const std::size_t firstNew = spans.size();
    PropertyListArrayScan::Step step = scan.scan(*window, from + length == size, spans);
    if (firstNew < spans.size()) {
      const std::uint64_t begin = spans[firstNew].begin, end = spans.back().end;
      std::string_view run = std::string_view(*window).substr(begin - from, end - begin);
      // When the parser counts another number of elements than the scanner found, the scanner's
      // spans cannot be relied on, and the whole-file parse decides.
      std::optional<platform::Value> root = platform::parsePropertyList(Layout::document({run}));
      if (!root) return damaged();
      if (!root->isArray() || root->size() != spans.size() - firstNew) return parsedWhole(file);
      layout.entries(*window, from, spans.data() + firstNew, spans.data() + spans.size());
      for (std::size_t i = firstNew; i < spans.size(); ++i)
        hashes.push_back(contentHash(
            std::string_view(*window).substr(spans[i].begin - from, spans[i].end - spans[i].begin)));
    }
    switch (step) {
      case PropertyListArrayScan::Step::NeedMore:
        // An entry larger than the window: try again with a larger one.
        if (scan.resumeAt() == from) windowBytes *= 2;
        continue;
      case PropertyListArrayScan::Step::CutShort:
        return damaged();
      case PropertyListArrayScan::Step::NotScanned:
        return parsedWhole(file);
      case PropertyListArrayScan::Step::Entries:
        break;
    }
    break;
  }
  if (!layout.laidOut(file)) return heldAnew(file, spans);
  LoadedFile loaded{Kind::Array, {}, nullptr, {}};
  loaded.entries.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i)
    loaded.entries.push_back({spans[i].begin - 1, hashes[i],
                              static_cast<std::uint32_t>(spans[i].end - spans[i].begin + 2), false});
  return loaded;
}
