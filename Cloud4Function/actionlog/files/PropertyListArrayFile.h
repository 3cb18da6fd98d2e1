#pragma once
// A property-list file whose root is an array of pending records, the form the upload workers read, and
// the journal beside it that holds the changes made since the file was last written whole (QueueJournal.h).
// An append, a trim of the front or a rotation is one record written at the journal's end and flushed: it
// costs what its own entries cost, however long the queue. A fold writes the whole queue into the file (a
// new file renamed into place) and starts the journal anew; it runs in the background when the journal or
// the trimmed part of the file has grown, and when a queue with a journal is first used in a process, so the
// file alone is the whole queue again soon after (for every reader that reads only the file).
//
// A process killed at any moment leaves a queue that reads as before the change or after it: a record cut
// short was never answered for and is dropped, and a fold cut short is finished or forgotten by the next
// reading. Every operation holds one lock per path for the life of the process, so the operations on one
// queue from any thread never overlap and no change is lost.
//
// A file that cannot be read, or that holds no array beside its journal, is kept aside (for inspection) when
// an operation meets it, so that the queue goes on without it instead of being stuck behind it: its
// journal's records still count. Damage in a journal costs only the records it hit (QueueState.h).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Value.h"

struct QueueState;

class PropertyListArrayFile {
 public:
  // The entries a visit holds parsed at once.
  static constexpr std::size_t kVisitWindow = 50;
  // Told, on the reading thread, how many entries each reading of any queue parses: they are held together
  // until the reader lets go of them, so tests learn through it how much of a long queue a reader holds at
  // once. Nobody until set, and nobody again after a process reset.
  using ParseObserver = std::function<void(std::size_t entries)>;
  static void setParseObserver(ParseObserver observer);

  explicit PropertyListArrayFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  // Adds the entries after the present ones, creating the queue when missing. False when nothing was
  // written.
  bool append(const platform::Array& entries);
  // The same with entries taken from `source`, a file in the same folder, which is removed once they are
  // queued. The record that queues them names the file, and a fold keeps the name until the file is gone,
  // so whoever finds the file still there after a kill learns from finishMoveFrom that its entries are
  // queued: they are never queued twice, even after the cloud took them.
  bool appendMovedFrom(const platform::Array& entries, const std::filesystem::path& source);
  // True, and `source` removed, when entries moved from it are queued.
  bool finishMoveFrom(const std::filesystem::path& source);

  // Meets the queue as every operation does (a damaged file is kept aside) and folds it in the background
  // when its journal holds changes, so that the next operations find it read and checked. For a background
  // queue, ahead of an append that must be quick.
  void prepare();
  // Writes the queue whole into the file and starts the journal anew, on the calling thread (never the main
  // one: it waits on the disk). True when the file alone now holds the queue (or there is none).
  bool fold();

  // Reads; nullopt when there is no queue or the file holds no array. Only the entries asked for are parsed.
  std::optional<platform::Array> read();
  std::optional<platform::Array> readRange(std::size_t from, std::size_t count);
  std::optional<std::size_t> count();
  // Hands the entries to `visit` in order until it answers false, parsed a few at a time under one hold of
  // the lock: what is held at once is those few, however long the queue. `visit` must not use this queue.
  // The queue's length; nullopt as read().
  std::optional<std::size_t> visit(const std::function<bool(const platform::Value&)>& visit);
  // The root whatever its kind (a sync file holding one record); nullopt when missing or damaged.
  std::optional<platform::Value> readRoot();

  // Removes the first `count` entries (all when fewer) and answers them; nullopt (nothing written) when
  // there is no queue or the file holds no array.
  std::optional<platform::Array> removeFirst(std::size_t count);
  // Moves the first `count` entries to the end when the queue holds at least that many.
  void moveFirstToEnd(std::size_t count);
  // Changes the entries and writes the queue whole; false (nothing written) when there is no queue or the
  // file holds no array, or when the write failed.
  bool update(const std::function<void(platform::Array&)>& change);

  // Replaces the whole queue by `root`. A root that is no array (a sync file's single record) stands alone
  // in the file: a queue's journal is folded into its file first. False when nothing was replaced.
  bool replace(const platform::Value& root);
  // Removes the file and its journal; true when both are gone. A kill at any moment leaves the whole queue or
  // none (at most an empty one). False, and the queue whole, when it could not be emptied first.
  bool remove();

 private:
  static std::shared_ptr<QueueState> stateFor(const std::filesystem::path& path);
  bool appendRecord(const platform::Array& entries, const std::filesystem::path* source);
  bool namesMovedFile(const std::filesystem::path& source) const;
  bool rewrite(const platform::Array& entries);
  // True or false as fold(); nullopt when the queue changed as a whole meanwhile.
  std::optional<bool> foldOnce();
  // With the lock held: folds a queue that has a journal into its file alone. False when a journal is left.
  bool foldJournalAway();
  std::optional<platform::Array> parse(std::size_t from, std::size_t to);
  void foldInBackgroundIf(bool worth);

  std::filesystem::path path_;
  std::shared_ptr<QueueState> state_;
};
