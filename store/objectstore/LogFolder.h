#pragma once
// Makes a store's commits survive a power loss without the main thread waiting on the disk. The main
// connection commits into the write-ahead log without flushing (a written log already survives the process
// being killed); this flushes the log after each commit on the disk-flush queue (DiskFlushes.h), after the
// flushes asked before it, and folds the log into the file there with a connection of its own that flushes
// the log before and the file after, as SQLite does for a store that flushes at every commit.

#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/foundation/FileDescriptor.h"

struct sqlite3;

namespace objectstore {

class LogFolder {
 public:
  explicit LogFolder(std::filesystem::path file);
  ~LogFolder();
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  // After a commit that left `logPages` pages in the log.
  void committed(int logPages);
  // Lets go of the folding connection; the main connection then folds the rest as it closes.
  void close();

  static constexpr int kFoldPages = 100;

 private:
  struct Folding;

  std::filesystem::path file_;
  std::shared_ptr<const platform::FileDescriptor> log_;
  std::shared_ptr<Folding> folding_;
};

}  // namespace objectstore
