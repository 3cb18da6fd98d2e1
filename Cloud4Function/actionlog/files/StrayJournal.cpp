#include "Cloud4Function/actionlog/files/StrayJournal.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>
#include <vector>

namespace StrayJournal {
namespace {

using Record = QueueJournal::Record;
using Hashes = std::deque<std::uint64_t>;

bool endsWith(const Hashes& queue, const std::vector<std::uint64_t>& tail) {
  return tail.size() <= queue.size() &&
         std::equal(tail.begin(), tail.end(), queue.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

std::vector<std::uint64_t> hashesAdded(const Record& append) {
  std::vector<std::uint64_t> hashes;
  for (const QueueEntry& entry : append.entries) hashes.push_back(entry.hash);
  return hashes;
}

// The queue before `record`, given the queue after it, as the queue wrote the record: a trim or a rotation
// names the queue's first entries. Nullopt when no queue gives `queue` (or a trim by its count alone does not
// say which entries it took).
std::optional<Hashes> undone(const Record& record, Hashes queue) {
  switch (record.kind) {
    case Record::Kind::Append: {
      const std::vector<std::uint64_t> added = hashesAdded(record);
      if (!endsWith(queue, added)) return std::nullopt;
      queue.erase(queue.end() - static_cast<std::ptrdiff_t>(added.size()), queue.end());
      return queue;
    }
    case Record::Kind::RemoveFirst:
      if (record.named.empty() && record.count > 0) return std::nullopt;
      queue.insert(queue.begin(), record.named.begin(), record.named.end());
      return queue;
    case Record::Kind::MoveFirstToEnd: {
      const std::uint64_t moved = record.named.empty() ? record.count : record.named.size();
      if (!record.named.empty() && !endsWith(queue, record.named)) return std::nullopt;
      // A rotation of more entries than the queue held moved none.
      if (moved <= queue.size())
        std::rotate(queue.begin(), queue.end() - static_cast<std::ptrdiff_t>(moved), queue.end());
      return queue;
    }
    case Record::Kind::FoldedInto:
      return queue;
  }
  return std::nullopt;
}

// How many entries a record adds to the queue, less those it takes away.
std::int64_t growth(const Record& record) {
  switch (record.kind) {
    case Record::Kind::Append:
      return static_cast<std::int64_t>(record.entries.size());
    case Record::Kind::RemoveFirst:
      return -static_cast<std::int64_t>(record.named.empty() ? record.count : record.named.size());
    case Record::Kind::MoveFirstToEnd:
    case Record::Kind::FoldedInto:
      return 0;
  }
  return 0;
}

// How many of the journal's first records the file holds: the most whose undoing, from the file's entries,
// leaves the entries the header names. Nullopt when no number does.
std::optional<std::size_t> recordsInTheFile(const QueueEntries& file,
                                            const QueueJournal::Contents& contents) {
  const std::vector<Record>& records = contents.records;
  // How the queue's length grew over the first n records: only where it leads from the header's count to
  // the file's is the undoing worth trying.
  std::vector<std::int64_t> grown(records.size() + 1);
  for (std::size_t i = 0; i < records.size(); ++i) grown[i + 1] = grown[i] + growth(records[i]);
  Hashes fileHashes;
  for (std::size_t i = 0; i < file.count(); ++i) fileHashes.push_back(file[i].hash);
  for (std::size_t folded = records.size() + 1; folded-- > 0;) {
    if (static_cast<std::int64_t>(file.count()) - grown[folded] !=
        static_cast<std::int64_t>(contents.base->count))
      continue;
    std::optional<Hashes> queue = fileHashes;
    for (std::size_t i = folded; i-- > 0 && queue;) queue = undone(records[i], std::move(*queue));
    if (!queue) continue;
    QueueDigest base;
    for (std::uint64_t hash : *queue) base.add(hash);
    if (base == *contents.base) return folded;
  }
  return std::nullopt;
}

// The records after the first `folded`, which the file holds, and the names of the files whose entries those
// moved in.
std::string recordsAfter(std::size_t folded, const QueueJournal::Contents& contents,
                         std::string_view journal) {
  std::string owed;
  for (std::size_t i = 0; i < contents.records.size(); ++i) {
    const Record& record = contents.records[i];
    if (record.kind == Record::Kind::FoldedInto) continue;
    if (i >= folded)
      owed += journal.substr(record.begin, record.end - record.begin);
    else if (!record.movedFrom.empty())
      owed += QueueJournal::appendRecord(NewEntries{}, record.movedFrom).bytes;
  }
  return owed;
}

// The queue as the journal's records leave it, begun with the file's entries.
class Replay {
 public:
  explicit Replay(const QueueEntries& file) : queue_(file) {}

  // Whether an entry with these bytes is one of the file's, still queued and not claimed by an earlier
  // append; it is then claimed by this one.
  bool claimFromFile(std::uint64_t hash) {
    for (std::size_t i = 0; i < queue_.count(); ++i) {
      const QueueEntry& entry = queue_[i];
      if (!entry.inJournal && entry.hash == hash && claimed_.insert(entry.offset).second) return true;
    }
    return false;
  }
  void append(const std::vector<QueueEntry>& added) { queue_.append(added); }
  void removeFirst(const Record& record) {
    if (record.named.empty())
      queue_.removeFirst(record.count);
    else
      queue_.removeNamed(record.named);
  }
  void moveFirstToEnd(const Record& record) {
    if (record.named.empty())
      queue_.moveFirstToEnd(record.count);
    else
      queue_.moveNamedToEnd(record.named);
  }

 private:
  QueueEntries queue_;
  std::unordered_set<std::uint64_t> claimed_;  // offsets of the file's entries
};

// The records read against what the file holds, for a journal that does not lead back to its header.
std::string recordsTheFileLacks(const QueueEntries& file, const QueueJournal::Contents& contents,
                                std::string_view journal) {
  Replay replay(file);
  std::string owed;
  for (const Record& record : contents.records) {
    const std::string_view bytes = journal.substr(record.begin, record.end - record.begin);
    switch (record.kind) {
      case Record::Kind::Append: {
        NewEntries lacking;
        std::vector<QueueEntry> added;
        for (const QueueEntry& entry : record.entries) {
          if (replay.claimFromFile(entry.hash)) continue;
          lacking.text += journal.substr(entry.offset, entry.length);
          lacking.lengths.push_back(entry.length);
          added.push_back(entry);
        }
        replay.append(added);
        if (added.size() == record.entries.size())
          owed += bytes;
        else if (!added.empty() || !record.movedFrom.empty())
          // The name stays with its record: the moved file may still be there to be removed.
          owed += QueueJournal::appendRecord(lacking, record.movedFrom).bytes;
        break;
      }
      case Record::Kind::RemoveFirst:
        replay.removeFirst(record);
        owed += bytes;
        break;
      case Record::Kind::MoveFirstToEnd:
        replay.moveFirstToEnd(record);
        owed += bytes;
        break;
      case Record::Kind::FoldedInto:
        break;
    }
  }
  return owed;
}

}  // namespace

std::string recordsOwed(const QueueEntries& file, const QueueJournal::Contents& contents,
                        std::string_view journal) {
  if (contents.base)
    if (std::optional<std::size_t> folded = recordsInTheFile(file, contents))
      return recordsAfter(*folded, contents, journal);
  return recordsTheFileLacks(file, contents, journal);
}

}  // namespace StrayJournal
