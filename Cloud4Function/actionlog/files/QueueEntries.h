#pragma once
// The entries of a pending-upload queue as they stand: each one's bytes are a run of the property-list file
// (written whole at the last fold) or of its journal (appended since), laid out as the writer lays them out,
// so the queue is read, copied and reordered without serialising an entry again. Only where each entry is
// and the hash of its bytes are held in memory.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/files/ContentHash.h"
#include "Cloud4Function/actionlog/files/FileReplacement.h"
#include "Cloud4Function/actionlog/files/OpenedFile.h"
#include "platform/foundation/Value.h"

struct QueueEntry {
  std::uint64_t offset = 0;  // of the tab that starts the entry
  std::uint64_t hash = 0;    // of the entry's element, without the tab before it and the line feed after it
  std::uint32_t length = 0;  // the tab and the line feed included
  bool inJournal = false;
};

// New entries in the writer's layout, with the length of each.
struct NewEntries {
  std::string text;
  std::vector<std::uint64_t> lengths;

  // Nullopt when an entry cannot be written.
  static std::optional<NewEntries> of(const platform::Array& entries);
  // The entries as they would stand in a file at `offset`.
  std::vector<QueueEntry> placedAt(std::uint64_t offset, bool inJournal) const;
};

// Where the entries' bytes are read from.
struct QueueSources {
  std::shared_ptr<const OpenedFile> file;       // null when missing
  std::shared_ptr<const std::string> heldFile;  // the file laid out anew, when not in the writer's layout
  std::shared_ptr<const OpenedFile> journal;    // null when missing

  // Consecutive entries [first, last] that lie one after another in one source, as one run.
  ByteRun run(const QueueEntry& first, const QueueEntry& last) const;
  std::optional<std::string> read(const ByteRun& run) const;
};

class QueueEntries {
 public:
  std::size_t count() const { return entries_.size(); }
  const QueueEntry& operator[](std::size_t index) const { return entries_[index]; }

  void append(const std::vector<QueueEntry>& added);
  // The bytes of the file's entries that left the queue.
  std::uint64_t removeFirst(std::size_t count);
  void moveFirstToEnd(std::size_t count);
  // The same for the entries with these hashes (the first ones, unless damage took entries from the queue):
  // for each hash, the first entry with it not named already. A hash no entry has is passed over.
  std::uint64_t removeNamed(const std::vector<std::uint64_t>& hashes);
  void moveNamedToEnd(const std::vector<std::uint64_t>& hashes);
  std::vector<std::uint64_t> hashesOfFirst(std::size_t count) const;
  QueueDigest digest() const;

  // Entries [from, to) as runs of bytes, neighbours in one source joined.
  std::vector<ByteRun> runs(const QueueSources& sources, std::size_t from, std::size_t to) const;
  // Entries [from, to) parsed; nullopt when they cannot be read or do not parse.
  std::optional<platform::Array> parse(const QueueSources& sources, std::size_t from, std::size_t to) const;

 private:
  bool namesFirst(const std::vector<std::uint64_t>& hashes) const;
  std::vector<bool> namedBy(const std::vector<std::uint64_t>& hashes) const;

  std::deque<QueueEntry> entries_;
};
