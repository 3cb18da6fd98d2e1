#include "Cloud4Function/actionlog/files/StrayJournal.h"

#include <unordered_set>
#include <vector>

namespace StrayJournal {
namespace {

using Record = QueueJournal::Record;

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

}  // namespace

std::string recordsOwed(const QueueEntries& file, const QueueJournal::Contents& contents,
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

}  // namespace StrayJournal
