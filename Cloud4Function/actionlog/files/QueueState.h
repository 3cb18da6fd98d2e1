#pragma once
// What the process knows of one pending-upload queue: its property-list file and its journal as last seen,
// and the entries they make together. One per path for the life of the process; every use holds `lock`.
//
// A queue is its file's entries with the journal's records applied in order. When the file and the journal
// do not agree on what the journal builds on, the journal's records after a fold's last mark are the ones
// still owed (the fold put the file in place but was cut short before its new journal); without such a mark
// only the records the file does not hold already are applied to it (StrayJournal.h), and when the journal's
// header does not check, all of them are. Damage costs only what it hit: a file that cannot be read, or that
// holds no array beside a journal, is kept aside alone, and its journal's records are applied to an empty
// queue; damaged bytes of a journal are copied aside and the journal is written anew without them.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/files/FileReplacement.h"
#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/Value.h"

struct QueueState {
  enum class Found { Missing, Array, OtherRoot, Unreadable };

  std::mutex lock;

  // Brings what is known up to date with the files at `path` (read again only when either changed) and says
  // what is there. `otherRoot` receives the root of a file that holds no array (and has no journal).
  Found meet(const std::filesystem::path& path, platform::Value* otherRoot = nullptr);
  // Adds one record at the journal's end (making the journal when there is none), flushed to disk before
  // it answers except on the main thread (DiskFlushes.h). Where the record begins in the journal; nullopt
  // when it could not be written, and then nothing of it is there. The caller applies it.
  std::optional<std::uint64_t> write(const std::filesystem::path& path, const std::string& record);
  // Keeps the file and its journal aside for inspection; the queue is then empty.
  void keepAside(const std::filesystem::path& path, const char* why);
  // Forgets everything known, after the files were changed as a whole.
  void forget();
  // Whether a fold would make the file smaller or the journal shorter.
  bool worthFolding(bool soon) const;
  // The queue is now `folded` (placed in the file `written`) followed by the journal's records from
  // `covered` on: puts the file and a new journal in place.
  bool commitFold(const std::filesystem::path& path, const WrittenFile& written,
                  const std::vector<QueueEntry>& folded, std::uint64_t covered);
  void apply(const QueueJournal::Record& record);

  bool known = false;
  std::optional<FileIdentity> fileIdentity;
  std::optional<FileIdentity> journalIdentity;
  QueueSources sources;
  QueueDigest fileDigest;  // the file's own entries: what a new journal builds on
  std::uint64_t journalLength = 0;
  QueueEntries entries;
  // Files named by the journal's appends as where their entries came from.
  std::vector<std::string> movedFrom;
  std::uint64_t deadFileBytes = 0;  // bytes of the file's entries that left the queue
  std::uint64_t journalRecords = 0;
  // Counts changes that are not journal records, so a fold begun before one knows to give up.
  std::uint64_t generation = 0;
  bool foldQueued = false;

 private:
  Found reload(const std::filesystem::path& path, platform::Value* otherRoot);
  bool rewriteJournal(const std::filesystem::path& path, std::string_view records);
  bool dropUnfinishedRecord();
};
