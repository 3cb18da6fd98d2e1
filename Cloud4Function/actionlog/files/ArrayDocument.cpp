/*
 * Loads a pending-upload array file as the byte offsets of its entries rather than as parsed
 * values, and writes new versions of it from those offsets. LoadedFile::of scans the file window
 * by window and parses each window's entries to check them. If LayoutCheck finds the writer's
 * layout, the file is used where it is. Otherwise the entries are laid out anew in memory
 * (heldAnew), or, when the scan cannot judge the file, the whole file is parsed (parsedWhole).
 * ArrayDocument then reads or copies runs of entries, either from held text or from the file's
 * descriptor. rewrite writes a file made of the header, the chosen runs, the new entries and the
 * closing.
 */
#include "Cloud4Function/actionlog/files/ArrayDocument.h"

#include <string_view>

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"
#include "platform/foundation/PropertyList.h"

namespace Layout = PropertyListArrayLayout;

namespace {

// A file is read a window at a time and its entries checked window by window, so a large file never becomes
// one large string or one large parsed tree.
constexpr std::uint64_t kWindowBytes = 1 << 20;

// starts[i] is where entry i begins, and the last start is where the closing begins. Each length
// counts an entry plus its tab and line feed: with a header of h bytes, lengths 10 and 20 give
// starts h, h+10 and h+30.
std::vector<std::uint64_t> startsAfterHeader(const std::vector<std::uint64_t>& lengths) {
  std::vector<std::uint64_t> starts{Layout::kHeader.size()};
  starts.reserve(lengths.size() + 1);
  for (std::uint64_t length : lengths) starts.push_back(starts.back() + length);
  return starts;
}

}  // namespace

std::optional<NewEntries> NewEntries::of(const platform::Array& entries) {
  NewEntries added;
  for (const platform::Value& entry : entries) {
    // Each entry is laid out alone so that its own length can be kept. A single entry the writer
    // cannot lay out makes the whole result nullopt.
    std::optional<std::string> text = Layout::entriesText({entry});
    if (!text) return std::nullopt;
    added.lengths.push_back(text->size());
    added.text += *text;
  }
  return added;
}

ArrayDocument ArrayDocument::empty() {
  return inFile({});
}

ArrayDocument ArrayDocument::inFile(const std::vector<std::uint64_t>& lengths) {
  return ArrayDocument(startsAfterHeader(lengths), std::nullopt);
}

// The offsets index into the held text, so that text must begin with the layout header, as
// startsAfterHeader assumes.
ArrayDocument ArrayDocument::heldIn(std::string document, const std::vector<std::uint64_t>& lengths) {
  return ArrayDocument(startsAfterHeader(lengths), std::move(document));
}

ByteRun ArrayDocument::run(const OpenedFile& file, std::size_t from, std::size_t to) const {
  // Because starts are cumulative, entries from through to-1 form one contiguous byte run.
  std::uint64_t length = starts_[to] - starts_[from];
  if (held_) return ByteRun::held(std::string_view(*held_).substr(starts_[from], length));
  // Without held text, the run points into the file through its descriptor, so that file must
  // still be open when the run is used.
  return ByteRun::copied(file.fd(), starts_[from], length);
}

std::optional<platform::Array> ArrayDocument::parse(const OpenedFile& file, std::size_t from,
                                                    std::size_t to) const {
  // An empty range gives an empty array without reading anything.
  if (from >= to) return platform::Array{};
  ByteRun bytes = run(file, from, to);
  // A negative source descriptor marks a held run, whose bytes are already in memory.
  if (bytes.sourceFd < 0) return Layout::parseEntries(bytes.bytes, to - from);
  std::optional<std::string> read = file.read(bytes.offset, bytes.length);
  if (!read) return std::nullopt;
  return Layout::parseEntries(*read, to - from);
}

std::optional<std::pair<ArrayDocument, FileIdentity>> ArrayDocument::rewrite(
    const std::filesystem::path& path, const OpenedFile& file, std::initializer_list<Part> parts) const {
  std::vector<ByteRun> runs{ByteRun::held(Layout::kHeader)};
  std::vector<std::uint64_t> lengths;
  for (const Part& part : parts) {
    if (part.added) {
      runs.push_back(ByteRun::held(part.added->text));
      lengths.insert(lengths.end(), part.added->lengths.begin(), part.added->lengths.end());
    } else if (part.from < part.to) {
      runs.push_back(run(file, part.from, part.to));
      // Lengths of the copied entries come from the old starts, so the offsets of the returned
      // document match the new file.
      for (std::size_t i = part.from; i < part.to; ++i) lengths.push_back(starts_[i + 1] - starts_[i]);
    }
  }
  runs.push_back(ByteRun::held(Layout::kClosing));
  std::optional<FileIdentity> written = replaceFile(path, runs);
  if (!written) return std::nullopt;
  // The returned document holds no text, so later reads go to the newly written file.
  return std::pair{inFile(lengths), *written};
}

namespace {

LoadedFile damaged() {
  return LoadedFile{LoadedFile::Kind::Damaged, std::nullopt, {}};
}

LoadedFile unreadable() {
  return LoadedFile{LoadedFile::Kind::Unreadable, std::nullopt, {}};
}

// For what the scan does not read: the parser decides, on the whole file.
LoadedFile parsedWhole(const OpenedFile& file) {
  // The whole file is read into memory at once; only files the scan does not accept get here.
  std::optional<std::string> bytes = file.read(0, file.identity().size);
  if (!bytes) return unreadable();
  std::optional<platform::Value> root = platform::parsePropertyList(*bytes);
  if (!root) return damaged();
  // A root that is not an array, such as a one-record sync file, is handed back as a value for the
  // caller.
  if (!root->isArray()) return LoadedFile{LoadedFile::Kind::OtherRoot, std::nullopt, std::move(*root)};
  std::optional<NewEntries> entries = NewEntries::of(root->array());
  // An entry the writer cannot lay out also counts as damage.
  if (!entries) return damaged();
  return LoadedFile{LoadedFile::Kind::Array,
                    ArrayDocument::heldIn(Layout::document({entries->text}), entries->lengths),
                    {}};
}

// Whether the file is in the writer's layout: the header, each entry on lines of its own after one tab,
// nothing between them, the closing.
class LayoutCheck {
 public:
  // The entries that ended in a window starting at `from`.
  void entries(std::string_view window, std::uint64_t from, const EntrySpan* first, const EntrySpan* end) {
    // Each entry must begin two bytes after the previous one ends, with a line feed at that end
    // and a tab just before the entry. previousEnd_ >= from requires that line feed to lie inside
    // this window; if it does not, the check fails. Once the check is false, the rest of the
    // entries are skipped.
    for (const EntrySpan* span = first; laidOut_ && span != end; ++span) {
      laidOut_ = previousEnd_ >= from && span->begin == previousEnd_ + 2 &&
                 window[previousEnd_ - from] == '\n' && window[span->begin - 1 - from] == '\t';
      previousEnd_ = span->end;
    }
  }

  bool laidOut(const OpenedFile& file) const {
    const std::uint64_t size = file.identity().size;
    // The last entry must end one byte before the closing, that byte must be a line feed, and the
    // file must begin with the header. With no entries, previousEnd_ is still the header's last
    // line feed, so an empty array passes when the closing directly follows the header.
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
  // Entries are laid out again one per line after a tab, so each length, the entry plus 2, matches
  // the writer's layout.
  std::string document(Layout::kHeader);
  std::vector<std::uint64_t> lengths;
  lengths.reserve(spans.size());
  for (const EntrySpan& span : spans) {
    std::optional<std::string> entry = file.read(span.begin, span.end - span.begin);
    if (!entry) return unreadable();
    document += '\t';
    document += *entry;
    document += '\n';
    lengths.push_back(entry->size() + 2);
  }
  document += Layout::kClosing;
  return LoadedFile{LoadedFile::Kind::Array, ArrayDocument::heldIn(std::move(document), lengths), {}};
}

}  // namespace

LoadedFile LoadedFile::of(const OpenedFile& file) {
  const std::uint64_t size = file.identity().size;
  PropertyListArrayScan scan;
  std::vector<EntrySpan> spans;
  LayoutCheck layout;
  std::uint64_t windowBytes = kWindowBytes;
  for (;;) {
    const std::uint64_t from = scan.resumeAt();
    // resumeAt is where the unfinished entry began, so each window reads again any entry the
    // previous window cut off.
    const std::uint64_t length = std::min(windowBytes, size - from);
    std::optional<std::string> window = file.read(from, length);
    if (!window) return unreadable();
    const std::size_t firstNew = spans.size();
    // The second argument tells the scan whether this window reaches the end of the file.
    PropertyListArrayScan::Step step = scan.scan(*window, from + length == size, spans);
    if (firstNew < spans.size()) {
      const std::uint64_t begin = spans[firstNew].begin, end = spans.back().end;
      // This window's new entries are parsed together as one array to confirm they are whole
      // values. A non-array root, or a count that differs from the spans found, hands the file to
      // parsedWhole.
      std::string_view run = std::string_view(*window).substr(begin - from, end - begin);
      std::optional<platform::Value> root = platform::parsePropertyList(Layout::document({run}));
      if (!root) return damaged();
      if (!root->isArray() || root->size() != spans.size() - firstNew) return parsedWhole(file);
      layout.entries(*window, from, spans.data() + firstNew, spans.data() + spans.size());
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
  std::vector<std::uint64_t> lengths;
  lengths.reserve(spans.size());
  // Each length adds the tab and line feed that LayoutCheck confirmed around the entry.
  for (const EntrySpan& span : spans) lengths.push_back(span.end - span.begin + 2);
  return LoadedFile{Kind::Array, ArrayDocument::inFile(lengths), {}};
}
