#include "Cloud4Function/actionlog/files/QueueState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "Cloud4Function/actionlog/files/LoadedFile.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/StrayJournal.h"
#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {

// Below this a journal or the file's unqueued bytes are left for the fold at the next start.
constexpr std::uint64_t kFoldBytes = 1 << 20;
constexpr unsigned kJournalMode = 0600;

void logKeptAside(const fs::path& path, const std::string& why, const std::optional<fs::path>& aside) {
  platform::logError(
      "pending-upload file " + path.filename().string() + " " + why + "; " +
      (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")));
}

std::optional<fs::path> moveAsideIfThere(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return std::nullopt;
  return platform::moveAside(path);
}

// Copies each run of damaged bytes of the journal beside it before anything writes over them.
bool keepDamageAside(const fs::path& journalPath, std::string_view journal,
                     const std::vector<QueueJournal::Span>& damaged) {
  for (const QueueJournal::Span& span : damaged) {
    const fs::path aside = platform::asidePath(journalPath);
    const bool kept =
        replaceFile(aside, {ByteRun::held(journal.substr(span.begin, span.end - span.begin))}).has_value();
    platform::logError("pending-upload journal " + journalPath.filename().string() + ": bytes " +
                       std::to_string(span.begin) + " to " + std::to_string(span.end) + " are damaged; " +
                       (kept ? "kept as " + aside.filename().string() : std::string("could not be kept")));
    if (!kept) return false;
  }
  return true;
}

// The last mark of a fold that put in place a file holding `file`: a fold cut short before its new journal.
const QueueJournal::Record* foldThatPlaced(const QueueJournal::Contents& contents, const QueueDigest& file) {
  auto mark = std::find_if(contents.records.rbegin(), contents.records.rend(), [&](const auto& record) {
    return record.kind == QueueJournal::Record::Kind::FoldedInto && record.target == file;
  });
  return mark == contents.records.rend() ? nullptr : &*mark;
}

// A journal shorter than its header whose bytes begin one: its making was cut short before anything in it
// was answered for.
bool isUnfinishedMaking(std::string_view journal) {
  return journal.size() < QueueJournal::kHeaderLength &&
         QueueJournal::header({}).starts_with(journal.substr(0, std::min<std::size_t>(journal.size(), 8)));
}

// On the calling thread whatever it is: the steps of a fold must reach the disk in their order.
bool flushFolderNow(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

}  // namespace

QueueState::Found QueueState::meet(const fs::path& path, platform::Value* otherRoot) {
  std::optional<FileIdentity> fileNow = FileIdentity::at(path);
  std::optional<FileIdentity> journalNow = FileIdentity::at(QueueJournal::pathFor(path));
  if (known && fileNow == fileIdentity && journalNow == journalIdentity)
    return fileIdentity || journalIdentity ? Found::Array : Found::Missing;
  return reload(path, otherRoot);
}

void QueueState::forget() {
  known = false;
  fileIdentity.reset();
  journalIdentity.reset();
  sources = {};
  fileDigest = {};
  journalLength = 0;
  entries = {};
  movedFrom.clear();
  deadFileBytes = 0;
  journalRecords = 0;
  ++generation;
}

QueueState::Found QueueState::reload(const fs::path& path, platform::Value* otherRoot) {
  forget();
  const fs::path journalPath = QueueJournal::pathFor(path);
  auto file = std::make_shared<OpenedFile>(path);
  switch (file->opening()) {
    case OpenedFile::Opening::Failed:
      return Found::Unreadable;
    case OpenedFile::Opening::Missing:
      break;
    case OpenedFile::Opening::Opened: {
      LoadedFile loaded = LoadedFile::of(*file);
      std::error_code error;
      // A single record is a file of its own; beside a journal, only a queue's file can stand.
      if (loaded.kind == LoadedFile::Kind::OtherRoot && !fs::exists(journalPath, error)) {
        if (otherRoot) *otherRoot = std::move(loaded.root);
        return Found::OtherRoot;
      }
      switch (loaded.kind) {
        case LoadedFile::Kind::Unreadable:
          return Found::Unreadable;
        case LoadedFile::Kind::Damaged:
        case LoadedFile::Kind::OtherRoot: {
          // Kept aside alone: the journal's records are still owed, and are applied to an empty queue.
          std::optional<fs::path> aside = platform::moveAside(path);
          logKeptAside(path,
                       loaded.kind == LoadedFile::Kind::Damaged ? "cannot be read as a property list"
                                                                : "holds no array beside its journal",
                       aside);
          if (!aside) return Found::Unreadable;
          break;
        }
        case LoadedFile::Kind::Array:
          for (const QueueEntry& entry : loaded.entries) fileDigest.add(entry.hash);
          entries.append(loaded.entries);
          sources.file = file;
          sources.heldFile = std::move(loaded.held);
          fileIdentity = file->identity();
          break;
      }
      break;
    }
  }

  auto journal = std::make_shared<OpenedFile>(journalPath, OpenedFile::Access::ReadAndAppend);
  if (journal->opening() == OpenedFile::Opening::Failed) {
    forget();
    return Found::Unreadable;
  }
  known = true;
  if (journal->opening() == OpenedFile::Opening::Missing) return fileIdentity ? Found::Array : Found::Missing;
  std::optional<std::string> bytes = journal->read(0, journal->identity().size);
  if (!bytes) {
    forget();
    return Found::Unreadable;
  }
  std::optional<QueueJournal::Contents> contents = QueueJournal::read(*bytes);
  if (!contents) {
    std::error_code error;
    if (isUnfinishedMaking(*bytes))
      fs::remove(journalPath, error);
    else
      logKeptAside(journalPath, "is not a journal", moveAsideIfThere(journalPath));
    return meet(path, otherRoot);
  }
  if (!keepDamageAside(journalPath, *bytes, contents->damaged)) {
    forget();
    return Found::Unreadable;
  }
  const bool buildsOnFile = contents->base == fileDigest;
  const QueueJournal::Record* fold = buildsOnFile ? nullptr : foldThatPlaced(*contents, fileDigest);
  const bool stray = !buildsOnFile && !fold && contents->base;
  if (stray)
    platform::logError("pending-upload journal " + journalPath.filename().string() +
                       " builds on other entries than its file holds; only the records the file does not "
                       "hold already are applied to it");
  if (fold || stray || !contents->damaged.empty()) {
    // Written anew building on the file: without the damaged bytes, or without what the file holds already
    // (the fold's, or the stray journal's records the file holds).
    std::string owed;
    if (stray)
      owed = StrayJournal::recordsOwed(entries, *contents, *bytes);
    else
      for (const QueueJournal::Record& record : contents->records)
        if (record.kind != QueueJournal::Record::Kind::FoldedInto &&
            (!fold || (record.begin >= fold->covered && record.end <= fold->begin)))
          owed += std::string_view(*bytes).substr(record.begin, record.end - record.begin);
    std::error_code error;
    if (owed.empty() ? !fs::remove(journalPath, error) : !rewriteJournal(path, owed)) {
      forget();
      return Found::Unreadable;
    }
    return meet(path, otherRoot);
  }
  if (contents->wholeLength < bytes->size()) {
    // A write cut short by a kill: it was never answered for. The next record goes in its place.
    platform::logError("pending-upload journal " + journalPath.filename().string() +
                       ": an unfinished record is left out");
  }
  for (const QueueJournal::Record& record : contents->records) apply(record);
  // Appended to from here on: owner-only, whatever mode it was found with.
  ::fchmod(journal->fd(), kJournalMode);
  sources.journal = journal;
  journalLength = contents->wholeLength;
  journalIdentity = FileIdentity::of(journal->fd());
  return Found::Array;
}

void QueueState::apply(const QueueJournal::Record& record) {
  using Kind = QueueJournal::Record::Kind;
  switch (record.kind) {
    case Kind::Append:
      entries.append(record.entries);
      if (!record.movedFrom.empty()) movedFrom.push_back(record.movedFrom);
      break;
    case Kind::RemoveFirst:
      deadFileBytes +=
          record.named.empty() ? entries.removeFirst(record.count) : entries.removeNamed(record.named);
      break;
    case Kind::MoveFirstToEnd:
      if (record.named.empty())
        entries.moveFirstToEnd(record.count);
      else
        entries.moveNamedToEnd(record.named);
      break;
    case Kind::FoldedInto:
      return;
  }
  ++journalRecords;
}

std::optional<std::uint64_t> QueueState::write(const fs::path& path, const std::string& record) {
  const fs::path journalPath = QueueJournal::pathFor(path);
  std::string bytes;
  const bool making = !sources.journal;
  if (making) {
    // Made empty, then its header and first record go in one write: a making cut short holds no whole
    // header, and the next reading removes it.
    int fd = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kJournalMode);
    if (fd < 0) return std::nullopt;
    ::fchmod(fd, kJournalMode);  // the umask may have taken bits from open's mode
    ::close(fd);
    auto journal = std::make_shared<OpenedFile>(journalPath, OpenedFile::Access::ReadAndAppend);
    if (journal->opening() != OpenedFile::Opening::Opened) return std::nullopt;
    sources.journal = journal;
    journalLength = 0;
    bytes = QueueJournal::header(fileDigest);
  }
  bytes += record;
  const int fd = sources.journal->fd();
  if (!dropUnfinishedRecord()) return std::nullopt;
  bool written = writeAll(fd, bytes) && platform::flushFileData(sources.journal->descriptor());
  if (written && making) written = platform::flushFolder(journalPath.parent_path());
  if (!written) {
    // Nothing half written stays to be read as a record.
    if (::ftruncate(fd, static_cast<off_t>(journalLength)) != 0) forget();
    if (making) {
      std::error_code error;
      fs::remove(journalPath, error);
      forget();
    }
    return std::nullopt;
  }
  const std::uint64_t at = journalLength + bytes.size() - record.size();
  journalLength += bytes.size();
  journalIdentity = FileIdentity::of(fd);
  return at;
}

bool QueueState::dropUnfinishedRecord() {
  // What follows the last whole record is an unfinished one that a kill left: the next record replaces it.
  if (!journalIdentity || journalIdentity->size <= journalLength) return true;
  if (::ftruncate(sources.journal->fd(), static_cast<off_t>(journalLength)) != 0) return false;
  journalIdentity = FileIdentity::of(sources.journal->fd());
  return true;
}

void QueueState::keepAside(const fs::path& path, const char* why) {
  const fs::path journalPath = QueueJournal::pathFor(path);
  logKeptAside(path, why, moveAsideIfThere(path));
  if (auto aside = moveAsideIfThere(journalPath)) logKeptAside(journalPath, "belongs to it", aside);
  forget();
}

bool QueueState::worthFolding(bool soon) const {
  if (!known) return false;
  if (soon) return journalRecords > 0 || sources.heldFile || deadFileBytes > 0;
  const std::uint64_t limit = std::max(kFoldBytes, (fileIdentity ? fileIdentity->size : 0) / 2);
  return sources.heldFile || journalLength > limit || deadFileBytes > limit;
}

bool QueueState::rewriteJournal(const fs::path& path, std::string_view records) {
  const fs::path journalPath = QueueJournal::pathFor(path);
  std::string header = QueueJournal::header(fileDigest);
  std::optional<WrittenFile> written =
      writeBeside(journalPath, {ByteRun::held(header), ByteRun::held(records)});
  return written && moveIntoPlace(*written, journalPath);
}

bool QueueState::commitFold(const fs::path& path, const WrittenFile& written,
                            const std::vector<QueueEntry>& folded, std::uint64_t covered) {
  const fs::path journalPath = QueueJournal::pathFor(path);
  QueueDigest target;
  for (const QueueEntry& entry : folded) target.add(entry.hash);

  // The records written since the fold took the queue stay owed: they begin the new journal, after a mark
  // for each file whose entries were moved in and that could not be removed yet.
  std::string owed;
  if (sources.journal && covered < journalLength) {
    std::optional<std::string> tail = sources.journal->read(covered, journalLength - covered);
    if (!tail) {
      discard(written);
      return false;
    }
    owed = std::move(*tail);
  }
  std::vector<std::string> stillThere;
  std::error_code error;
  bool removed = false;
  for (const std::string& name : movedFrom) {
    fs::path moved = path.parent_path() / name;
    if (!fs::exists(moved, error)) continue;
    removed = fs::remove(moved, error) || removed;
    if (fs::exists(moved, error)) stillThere.push_back(name);
  }
  std::string marks;
  for (const std::string& name : stillThere) marks += QueueJournal::appendRecord(NewEntries{}, name).bytes;
  // With nothing owed the new file is the whole queue and no journal follows it.
  std::optional<WrittenFile> newJournal;
  if (!marks.empty() || !owed.empty()) {
    std::string header = QueueJournal::header(target);
    newJournal = writeBeside(journalPath, {ByteRun::held(header), ByteRun::held(marks), ByteRun::held(owed)});
    if (!newJournal) {
      discard(written);
      return false;
    }
  }
  // The mark goes before the file is put in place: whichever of the renames a crash keeps, the next
  // reading knows which records the file holds.
  if (sources.journal) {
    std::string mark = QueueJournal::foldedIntoRecord(target, covered);
    const int fd = sources.journal->fd();
    if (!dropUnfinishedRecord() || !writeAll(fd, mark) || ::fdatasync(fd) != 0) {
      if (::ftruncate(fd, static_cast<off_t>(journalLength)) != 0) forget();
      discard(written);
      if (newJournal) discard(*newJournal);
      return false;
    }
    journalLength += mark.size();
    journalIdentity = FileIdentity::of(fd);
  }
  if (removed) flushFolderNow(path.parent_path());
  if (::rename(written.temporary.c_str(), path.c_str()) != 0) {
    discard(written);
    if (newJournal) discard(*newJournal);
    forget();
    return false;
  }
  flushFolderNow(path.parent_path());
  if (newJournal && ::rename(newJournal->temporary.c_str(), journalPath.c_str()) != 0) {
    // The next reading finds the file that the mark names and takes the owed records from the old journal.
    discard(*newJournal);
    forget();
    return true;
  }
  // A journal that stays when it could not be removed is read as already folded.
  if (!newJournal) fs::remove(journalPath, error);
  flushFolderNow(path.parent_path());

  forget();
  auto file = std::make_shared<OpenedFile>(path);
  if (file->opening() != OpenedFile::Opening::Opened) return true;  // read again at the next use
  sources.file = file;
  fileIdentity = file->identity();
  fileDigest = target;
  entries.append(folded);
  if (newJournal) {
    auto journal = std::make_shared<OpenedFile>(journalPath, OpenedFile::Access::ReadAndAppend);
    if (journal->opening() != OpenedFile::Opening::Opened) {
      forget();
      return true;
    }
    QueueJournal::Contents carried = QueueJournal::readRecords(marks + owed, QueueJournal::kHeaderLength);
    for (const QueueJournal::Record& record : carried.records) apply(record);
    sources.journal = journal;
    journalLength = QueueJournal::kHeaderLength + marks.size() + owed.size();
    journalIdentity = journal->identity();
  }
  known = true;
  return true;
}
