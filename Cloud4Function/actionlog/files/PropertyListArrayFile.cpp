#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/QueueState.h"
#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace fs = std::filesystem;
namespace Layout = PropertyListArrayLayout;
using Found = QueueState::Found;
using Record = QueueJournal::Record;

namespace {

constexpr const char* kFoldQueue = "action-log-fold";
constexpr int kFoldAttempts = 3;

// Removes a file whose entries are queued, once their record is on disk.
void removeMovedFile(const fs::path& source) {
  auto remove = [source] {
    std::error_code error;
    if (fs::remove(source, error)) platform::flushFolder(source.parent_path());
    if (error) platform::logError("could not remove " + source.filename().string() + " after queuing it");
  };
  if (platform::RunLoop::main().isMainThread())
    platform::afterFlushes(remove);
  else
    remove();
}

// The queue's entries written whole into a file, and where each lands in it.
struct WholeQueue {
  std::vector<ByteRun> runs;
  std::vector<QueueEntry> placed;
};

WholeQueue wholeQueue(const QueueEntries& entries, const QueueSources& sources) {
  WholeQueue whole{{ByteRun::held(Layout::kHeader)}, {}};
  std::vector<ByteRun> entryRuns = entries.runs(sources, 0, entries.count());
  whole.runs.insert(whole.runs.end(), entryRuns.begin(), entryRuns.end());
  whole.runs.push_back(ByteRun::held(Layout::kClosing));
  std::uint64_t offset = Layout::kHeader.size();
  whole.placed.reserve(entries.count());
  for (std::size_t i = 0; i < entries.count(); ++i) {
    whole.placed.push_back({offset, entries[i].hash, entries[i].length, false});
    offset += entries[i].length;
  }
  return whole;
}

platform::ProcessValue<PropertyListArrayFile::ParseObserver>& parseObserver() {
  static platform::ProcessValue<PropertyListArrayFile::ParseObserver> observer;
  return observer;
}

}  // namespace

void PropertyListArrayFile::setParseObserver(ParseObserver observer) {
  parseObserver().locked([&](ParseObserver& kept) { kept = std::move(observer); });
}

std::shared_ptr<QueueState> PropertyListArrayFile::stateFor(const fs::path& path) {
  static std::mutex registryLock;
  static platform::ProcessValue<std::map<std::string, std::shared_ptr<QueueState>>> registry;
  std::error_code error;
  std::string key = fs::absolute(path, error).lexically_normal().string();
  std::lock_guard guard(registryLock);
  std::shared_ptr<QueueState>& state = registry.get()[key];
  if (!state) state = std::make_shared<QueueState>();
  return state;
}

PropertyListArrayFile::PropertyListArrayFile(fs::path path)
    : path_(std::move(path)), state_(stateFor(path_)) {}

void PropertyListArrayFile::foldInBackgroundIf(bool worth) {
  if (!worth || state_->foldQueued) return;
  state_->foldQueued = true;
  // Made on this thread: the queue's thread must not look up the per-process state while a reset may drop it.
  platform::SerialQueue::named(kFoldQueue).async([file = *this]() mutable { file.fold(); });
}

std::optional<platform::Array> PropertyListArrayFile::parse(std::size_t from, std::size_t to) {
  std::optional<platform::Array> entries = state_->entries.parse(state_->sources, from, to);
  if (!entries) state_->keepAside(path_, "holds an entry that does not parse");
  if (ParseObserver told = parseObserver().locked([](const ParseObserver& kept) { return kept; });
      told && entries)
    told(entries->size());
  return entries;
}

bool PropertyListArrayFile::append(const platform::Array& entries) {
  return appendRecord(entries, nullptr);
}

bool PropertyListArrayFile::appendMovedFrom(const platform::Array& entries, const fs::path& source) {
  if (source.parent_path().lexically_normal() != path_.parent_path().lexically_normal()) return false;
  return appendRecord(entries, &source);
}

bool PropertyListArrayFile::appendRecord(const platform::Array& entries, const fs::path* source) {
  std::optional<NewEntries> added = NewEntries::of(entries);
  if (!added) return false;
  std::lock_guard guard(state_->lock);
  const std::uint64_t generation = state_->generation;
  Found found = state_->meet(path_);
  // A journal found by the first use of a queue in this process is folded soon (the start's fold).
  const bool foldSoon = generation != state_->generation && state_->worthFolding(true);
  switch (found) {
    case Found::Unreadable:
      return false;
    case Found::OtherRoot:
      state_->keepAside(path_, "holds no array");
      break;
    case Found::Missing:
    case Found::Array:
      break;
  }
  // A file that could not be kept aside is never overwritten.
  if (found == Found::OtherRoot) {
    if (std::error_code error; fs::exists(path_, error)) return false;
  }
  QueueJournal::Encoded record =
      QueueJournal::appendRecord(*added, source ? source->filename().string() : "");
  std::optional<std::uint64_t> at = state_->write(path_, record.bytes);
  if (!at) return false;
  Record applied;
  applied.kind = Record::Kind::Append;
  applied.entries = added->placedAt(*at + record.entriesAt, true);
  if (source) applied.movedFrom = source->filename().string();
  state_->apply(applied);
  if (source) removeMovedFile(*source);
  foldInBackgroundIf(foldSoon || state_->worthFolding(false));
  return true;
}

bool PropertyListArrayFile::namesMovedFile(const fs::path& source) const {
  const std::vector<std::string>& moved = state_->movedFrom;
  return source.parent_path().lexically_normal() == path_.parent_path().lexically_normal() &&
         std::find(moved.begin(), moved.end(), source.filename().string()) != moved.end();
}

bool PropertyListArrayFile::finishMoveFrom(const fs::path& source) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array || !namesMovedFile(source)) return false;
  // The record that names it is on disk before the file goes.
  if (state_->sources.journal) platform::flushFileData(state_->sources.journal->descriptor());
  removeMovedFile(source);
  return true;
}

void PropertyListArrayFile::prepare() {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) == Found::Array) foldInBackgroundIf(state_->worthFolding(true));
}

bool PropertyListArrayFile::fold() {
  // Another fold, or a change of the whole file, may come between the copy and its commit: then the copy
  // is of a queue that is no longer there, and the fold begins again.
  for (int attempt = 0; attempt < kFoldAttempts; ++attempt) {
    std::optional<bool> folded = foldOnce();
    if (folded) return *folded;
  }
  return false;
}

std::optional<bool> PropertyListArrayFile::foldOnce() {
  WholeQueue whole;
  QueueSources sources;  // kept open while the copy reads them
  std::uint64_t covered = 0, generation = 0;
  {
    std::lock_guard guard(state_->lock);
    state_->foldQueued = false;
    Found found = state_->meet(path_);
    if (found == Found::Missing) return true;
    if (found != Found::Array) return false;
    if (!state_->worthFolding(true)) return true;
    sources = state_->sources;
    covered = state_->journalLength;
    generation = state_->generation;
    whole = wholeQueue(state_->entries, sources);
  }
  // The copy and its flush, the long part, run without the lock: appends go on meanwhile and are carried
  // into the new journal.
  std::optional<WrittenFile> written = writeBeside(path_, whole.runs);
  if (!written) return false;
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array || state_->generation != generation) {
    discard(*written);
    return std::nullopt;
  }
  return state_->commitFold(path_, *written, whole.placed, covered);
}

bool PropertyListArrayFile::foldJournalAway() {
  const fs::path journal = QueueJournal::pathFor(path_);
  std::error_code error;
  if (!fs::exists(journal, error)) return !error;
  if (state_->meet(path_) == Found::Unreadable) return false;
  if (state_->sources.journal) {
    WholeQueue whole = wholeQueue(state_->entries, state_->sources);
    std::optional<WrittenFile> written = writeBeside(path_, whole.runs);
    if (!written || !state_->commitFold(path_, *written, whole.placed, state_->journalLength)) return false;
  }
  // Still there when it names files whose entries were moved in and that could not be removed.
  return !fs::exists(journal, error) && !error;
}

bool PropertyListArrayFile::rewrite(const platform::Array& entries) {
  std::optional<NewEntries> added = NewEntries::of(entries);
  if (!added) return false;
  std::optional<WrittenFile> written = writeBeside(
      path_, {ByteRun::held(Layout::kHeader), ByteRun::held(added->text), ByteRun::held(Layout::kClosing)});
  return written && state_->commitFold(path_, *written, added->placedAt(Layout::kHeader.size(), false),
                                       state_->journalLength);
}

std::optional<platform::Array> PropertyListArrayFile::read() {
  return readRange(0, SIZE_MAX);
}

std::optional<platform::Array> PropertyListArrayFile::readRange(std::size_t from, std::size_t count) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array) return std::nullopt;
  const std::size_t held = state_->entries.count();
  from = std::min(from, held);
  return parse(from, from + std::min(count, held - from));
}

std::optional<std::size_t> PropertyListArrayFile::visit(
    const std::function<bool(const platform::Value&)>& visit) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array) return std::nullopt;
  const std::size_t held = state_->entries.count();
  for (std::size_t from = 0; from < held; from += kVisitWindow) {
    std::optional<platform::Array> window = parse(from, std::min(held, from + kVisitWindow));
    if (!window) return std::nullopt;
    for (const platform::Value& entry : *window)
      if (!visit(entry)) return held;
  }
  return held;
}

std::optional<std::size_t> PropertyListArrayFile::count() {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array) return std::nullopt;
  return state_->entries.count();
}

std::optional<platform::Value> PropertyListArrayFile::readRoot() {
  std::lock_guard guard(state_->lock);
  platform::Value root;
  Found found = state_->meet(path_, &root);
  if (found == Found::OtherRoot) return root;
  if (found != Found::Array) return std::nullopt;
  std::optional<platform::Array> entries = parse(0, state_->entries.count());
  if (!entries) return std::nullopt;
  return platform::Value(std::move(*entries));
}

std::optional<platform::Array> PropertyListArrayFile::removeFirst(std::size_t count) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array) return std::nullopt;
  count = std::min(count, state_->entries.count());
  std::optional<platform::Array> removed = parse(0, count);
  if (!removed || count == 0) return removed;
  Record applied;
  applied.kind = Record::Kind::RemoveFirst;
  applied.count = count;
  applied.named = state_->entries.hashesOfFirst(count);
  if (!state_->write(path_, QueueJournal::frontRecord(applied.kind, applied.named))) return std::nullopt;
  state_->apply(applied);
  foldInBackgroundIf(state_->worthFolding(false));
  return removed;
}

void PropertyListArrayFile::moveFirstToEnd(std::size_t count) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array || count == 0 || count > state_->entries.count()) return;
  Record applied;
  applied.kind = Record::Kind::MoveFirstToEnd;
  applied.count = count;
  applied.named = state_->entries.hashesOfFirst(count);
  if (!state_->write(path_, QueueJournal::frontRecord(applied.kind, applied.named))) return;
  state_->apply(applied);
}

bool PropertyListArrayFile::update(const std::function<void(platform::Array&)>& change) {
  std::lock_guard guard(state_->lock);
  if (state_->meet(path_) != Found::Array) return false;
  std::optional<platform::Array> entries = parse(0, state_->entries.count());
  if (!entries) return false;
  change(*entries);
  return rewrite(*entries);
}

bool PropertyListArrayFile::replace(const platform::Value& root) {
  std::lock_guard guard(state_->lock);
  if (root.isArray()) {
    if (state_->meet(path_) == Found::Unreadable) return false;
    return rewrite(root.array());
  }
  std::optional<std::string> xml = Layout::xmlOf(root);
  // Beside a journal the new root would read as a damaged file, and the journal alone as the queue: the
  // journal goes first, folded into the file, so that a kill at any moment leaves the queue or the root.
  if (!xml || !foldJournalAway()) return false;
  state_->forget();
  return replaceFile(path_, {ByteRun::held(*xml)}).has_value();
}

bool PropertyListArrayFile::remove() {
  std::lock_guard guard(state_->lock);
  const fs::path journal = QueueJournal::pathFor(path_);
  std::error_code error;
  // Unlinked as they are, the file could be left alone by a kill and read as the queue before the journal's
  // records: entries the cloud took would come back, and those appended since lost. The queue is first
  // emptied as a fold empties it (a kill leaves it whole or empty, and the files whose entries it queued go
  // before it), which leaves at most an empty file.
  if (fs::exists(journal, error) && state_->meet(path_) == Found::Array && !rewrite({})) return false;
  state_->forget();
  // A journal is left only when a moved file it names could not be removed, or when the queue cannot be read.
  fs::remove(journal, error);
  fs::remove(path_, error);
  return !fs::exists(journal, error) && !fs::exists(path_, error);
}
