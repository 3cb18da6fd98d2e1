/*
 * Keeps the queue's entries as places and hashes in a deque and turns them back into bytes on
 * demand. NewEntries lays out new entries in the writer's text, and placedAt turns that text into
 * QueueEntry records at a given offset. QueueEntries removes or rotates entries at the front,
 * either by count or by the hashes a record names. runs joins neighbouring entries of one source
 * into ByteRuns, QueueSources resolves each run to the journal, the held text or the file, and
 * parse concatenates the bytes for Layout::parseEntries.
 */
#include "Cloud4Function/actionlog/files/QueueEntries.h"

#include <algorithm>
#include <string_view>

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"

namespace Layout = PropertyListArrayLayout;

// Each entry is laid out alone, so its length is known, and the lengths sum to the size of text.
// One entry that cannot be written fails the whole batch.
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

std::vector<QueueEntry> NewEntries::placedAt(std::uint64_t offset, bool inJournal) const {
  std::vector<QueueEntry> placed;
  placed.reserve(lengths.size());
  std::uint64_t at = 0;
  for (std::uint64_t length : lengths) {
    // Drops the leading tab and the trailing line feed, so each length must be at least 2. For
    // example, length 10 at 0 hashes bytes 1 to 8.
    std::string_view element = std::string_view(text).substr(at + 1, length - 2);
    placed.push_back({offset + at, contentHash(element), static_cast<std::uint32_t>(length), inJournal});
    at += length;
  }
  return placed;
}

ByteRun QueueSources::run(const QueueEntry& first, const QueueEntry& last) const {
  // Spans from the start of first to the end of last. First at 100 and last at 140 with length 20
  // gives 60 bytes.
  const std::uint64_t length = last.offset + last.length - first.offset;
  // Journal entries are read from the journal's descriptor. It is -1 when no journal is open.
  if (first.inJournal) return ByteRun::copied(journal ? journal->fd() : -1, first.offset, length);
  // Offsets of file entries index the held text when the file was laid out anew.
  if (heldFile) return ByteRun::held(std::string_view(*heldFile).substr(first.offset, length));
  return ByteRun::copied(file ? file->fd() : -1, first.offset, length);
}

std::optional<std::string> QueueSources::read(const ByteRun& run) const {
  if (run.sourceFd < 0 && run.length > 0) return std::nullopt;
  if (run.sourceFd < 0) return std::string(run.bytes);
  return OpenedFile::readFrom(run.sourceFd, run.offset, run.length);
}

void QueueEntries::append(const std::vector<QueueEntry>& added) {
  entries_.insert(entries_.end(), added.begin(), added.end());
}

std::uint64_t QueueEntries::removeFirst(std::size_t count) {
  // A count beyond the size removes every entry.
  count = std::min(count, entries_.size());
  std::uint64_t fileBytes = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (!entries_[i].inJournal) fileBytes += entries_[i].length;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
  return fileBytes;
}

void QueueEntries::moveFirstToEnd(std::size_t count) {
  // Unlike removeFirst, a count beyond the size leaves the queue untouched.
  if (count > entries_.size()) return;
  for (std::size_t i = 0; i < count; ++i) {
    entries_.push_back(entries_.front());
    entries_.pop_front();
  }
}

// Used as a fast path: true when the hashes match the front entries in order.
bool QueueEntries::namesFirst(const std::vector<std::uint64_t>& hashes) const {
  return hashes.size() <= entries_.size() &&
         std::equal(hashes.begin(), hashes.end(), entries_.begin(),
                    [](std::uint64_t hash, const QueueEntry& entry) { return entry.hash == hash; });
}

// Each hash claims the earliest entry with it not yet claimed. Hashes {h, h} mark the first two
// entries holding h, and a hash no entry has marks nothing.
std::vector<bool> QueueEntries::namedBy(const std::vector<std::uint64_t>& hashes) const {
  std::vector<bool> named(entries_.size());
  for (std::uint64_t hash : hashes)
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (!named[i] && entries_[i].hash == hash) {
        named[i] = true;
        break;
      }
  return named;
}

std::uint64_t QueueEntries::removeNamed(const std::vector<std::uint64_t>& hashes) {
  if (namesFirst(hashes)) return removeFirst(hashes.size());
  const std::vector<bool> named = namedBy(hashes);
  std::deque<QueueEntry> kept;
  std::uint64_t fileBytes = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!named[i])
      kept.push_back(entries_[i]);
    else if (!entries_[i].inJournal)
      fileBytes += entries_[i].length;
  }
  entries_ = std::move(kept);
  return fileBytes;
}

void QueueEntries::moveNamedToEnd(const std::vector<std::uint64_t>& hashes) {
  if (namesFirst(hashes)) return moveFirstToEnd(hashes.size());
  const std::vector<bool> named = namedBy(hashes);
  std::deque<QueueEntry> moved;
  std::deque<QueueEntry> kept;
  // Named and kept entries each keep their relative order, with the named ones placed after the
  // kept ones.
  for (std::size_t i = 0; i < entries_.size(); ++i) (named[i] ? moved : kept).push_back(entries_[i]);
  kept.insert(kept.end(), moved.begin(), moved.end());
  entries_ = std::move(kept);
}

std::vector<std::uint64_t> QueueEntries::hashesOfFirst(std::size_t count) const {
  std::vector<std::uint64_t> hashes;
  for (std::size_t i = 0; i < std::min(count, entries_.size()); ++i) hashes.push_back(entries_[i].hash);
  return hashes;
}

QueueDigest QueueEntries::digest() const {
  QueueDigest digest;
  for (const QueueEntry& entry : entries_) digest.add(entry.hash);
  return digest;
}

std::vector<ByteRun> QueueEntries::runs(const QueueSources& sources, std::size_t from, std::size_t to) const {
  std::vector<ByteRun> runs;
  // For example, file entries at 0 (length 10), 10 (length 5) and 30 give two runs: entries 0 to
  // 1, then entry 2.
  for (std::size_t first = from; first < to;) {
    std::size_t last = first;
    while (last + 1 < to && entries_[last + 1].inJournal == entries_[first].inJournal &&
           entries_[last + 1].offset == entries_[last].offset + entries_[last].length)
      ++last;
    runs.push_back(sources.run(entries_[first], entries_[last]));
    first = last + 1;
  }
  return runs;
}

std::optional<platform::Array> QueueEntries::parse(const QueueSources& sources, std::size_t from,
                                                   std::size_t to) const {
  // An empty range parses to an empty array without reading anything.
  if (from >= to) return platform::Array{};
  std::string text;
  for (const ByteRun& run : runs(sources, from, to)) {
    std::optional<std::string> bytes = sources.read(run);
    if (!bytes) return std::nullopt;
    text += *bytes;
  }
  // The joined text must hold exactly to - from entries.
  return Layout::parseEntries(text, to - from);
}
