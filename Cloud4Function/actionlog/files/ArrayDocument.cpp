#include "Cloud4Function/actionlog/files/ArrayDocument.h"

#include <string_view>

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayScan.h"
#include "platform/foundation/PropertyList.h"

namespace Layout = PropertyListArrayLayout;

namespace {

// Entries are checked a slice at a time, so a large file never becomes one large parsed tree.
constexpr std::uint64_t kCheckedSliceBytes = 1 << 20;

enum class Check { Parsed, Damaged, Disagrees };

Check checkEntries(std::string_view bytes, const std::vector<EntrySpan>& spans) {
  for (std::size_t from = 0; from < spans.size();) {
    std::size_t to = from + 1;
    while (to < spans.size() && spans[to].end - spans[from].begin < kCheckedSliceBytes) ++to;
    std::string_view slice = bytes.substr(spans[from].begin, spans[to - 1].end - spans[from].begin);
    std::optional<platform::Value> root = platform::parsePropertyList(Layout::document({slice}));
    if (!root) return Check::Damaged;
    if (!root->isArray() || root->size() != to - from) return Check::Disagrees;
    from = to;
  }
  return Check::Parsed;
}

// True when every entry stands on its own lines between the writer's header and closing, nothing between.
bool inWritersLayout(std::string_view bytes, const std::vector<EntrySpan>& spans) {
  if (bytes.size() < Layout::kHeader.size() + Layout::kClosing.size() ||
      !bytes.starts_with(Layout::kHeader) || !bytes.ends_with(Layout::kClosing))
    return false;
  std::size_t expected = Layout::kHeader.size();
  for (const EntrySpan& span : spans) {
    if (span.begin != expected + 1 || bytes[expected] != '\t' || bytes[span.end] != '\n') return false;
    expected = span.end + 1;
  }
  return expected == bytes.size() - Layout::kClosing.size();
}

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

ArrayDocument ArrayDocument::heldIn(std::string document, const std::vector<std::uint64_t>& lengths) {
  return ArrayDocument(startsAfterHeader(lengths), std::move(document));
}

ByteRun ArrayDocument::run(const OpenedFile& file, std::size_t from, std::size_t to) const {
  std::uint64_t length = starts_[to] - starts_[from];
  if (held_) return ByteRun::held(std::string_view(*held_).substr(starts_[from], length));
  return ByteRun::copied(file.fd(), starts_[from], length);
}

std::optional<platform::Array> ArrayDocument::parse(const OpenedFile& file, std::size_t from,
                                                    std::size_t to) const {
  if (from >= to) return platform::Array{};
  ByteRun bytes = run(file, from, to);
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
      for (std::size_t i = part.from; i < part.to; ++i) lengths.push_back(starts_[i + 1] - starts_[i]);
    }
  }
  runs.push_back(ByteRun::held(Layout::kClosing));
  std::optional<FileIdentity> written = replaceFile(path, runs);
  if (!written) return std::nullopt;
  return std::pair{inFile(lengths), *written};
}

namespace {

LoadedFile damaged() {
  return LoadedFile{LoadedFile::Kind::Damaged, std::nullopt, {}};
}

// For what the scan does not read: the parser decides, on the whole file.
LoadedFile parsedWhole(std::string_view bytes) {
  std::optional<platform::Value> root = platform::parsePropertyList(bytes);
  if (!root) return damaged();
  if (!root->isArray()) return LoadedFile{LoadedFile::Kind::OtherRoot, std::nullopt, std::move(*root)};
  std::optional<NewEntries> entries = NewEntries::of(root->array());
  if (!entries) return damaged();
  return LoadedFile{LoadedFile::Kind::Array,
                    ArrayDocument::heldIn(Layout::document({entries->text}), entries->lengths),
                    {}};
}

LoadedFile located(std::string_view bytes, const std::vector<EntrySpan>& spans) {
  std::vector<std::uint64_t> lengths;
  lengths.reserve(spans.size());
  if (inWritersLayout(bytes, spans)) {
    for (const EntrySpan& span : spans) lengths.push_back(span.end - span.begin + 2);
    return LoadedFile{LoadedFile::Kind::Array, ArrayDocument::inFile(lengths), {}};
  }
  std::string document(Layout::kHeader);
  for (const EntrySpan& span : spans) {
    std::string_view entry = bytes.substr(span.begin, span.end - span.begin);
    document += '\t';
    document += entry;
    document += '\n';
    lengths.push_back(entry.size() + 2);
  }
  document += Layout::kClosing;
  return LoadedFile{LoadedFile::Kind::Array, ArrayDocument::heldIn(std::move(document), lengths), {}};
}

}  // namespace

LoadedFile LoadedFile::of(const OpenedFile& file) {
  std::optional<std::string> bytes = file.read(0, file.identity().size);
  if (!bytes) return LoadedFile{Kind::Unreadable, std::nullopt, {}};
  PropertyListArrayScan scan = PropertyListArrayScan::of(*bytes);
  switch (scan.outcome) {
    case PropertyListArrayScan::Outcome::CutShort:
      return damaged();
    case PropertyListArrayScan::Outcome::NotScanned:
      return parsedWhole(*bytes);
    case PropertyListArrayScan::Outcome::Entries:
      break;
  }
  switch (checkEntries(*bytes, scan.entries)) {
    case Check::Damaged:
      return damaged();
    case Check::Disagrees:
      return parsedWhole(*bytes);
    case Check::Parsed:
      break;
  }
  return located(*bytes, scan.entries);
}
