/*
 * Flushes the write-ahead log after each commit and folds the log into the file on the disk-flush
 * queue. Folding is shared with the queued tasks, so it outlives a LogFolder that closes while
 * they wait. Its connection is opened at the first fold and used only on that queue.
 */
#include "store/objectstore/LogFolder.h"

#include <fcntl.h>
#include <sqlite3.h>

#include "platform/foundation/DiskFlushes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"

namespace objectstore {

// The folding connection, used only on the disk-flush queue.
struct LogFolder::Folding {
  std::filesystem::path file;
  sqlite3* database = nullptr;
  std::atomic<bool> queued{false};

  void fold() {
    // Cleared before folding, so a commit during the fold can queue another.
    queued = false;
    if (!database) {
      if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
              SQLITE_OK ||
          sqlite3_exec(database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        platform::logError("store " + file.filename().string() + ": no connection to fold its log");
        close();
        return;
      }
      sqlite3_busy_timeout(database, 1000);
    }
    // Passive: it never holds up the main connection's commits, which start the log again once it is all
    // in the file.
    if (sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK)
      platform::logError("store " + file.filename().string() +
                         ": the log could not be folded into the file: " + sqlite3_errmsg(database));
  }
  void close() {
    sqlite3_close_v2(database);
    database = nullptr;
  }
};

LogFolder::LogFolder(std::filesystem::path file)
    : file_(std::move(file)), folding_(std::make_shared<Folding>()) {
  folding_->file = file_;
}

LogFolder::~LogFolder() {
  close();
}

void LogFolder::committed(int logPages) {
  if (!log_) {
    std::filesystem::path log = file_;
    log += "-wal";
    int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    // If the log cannot be opened, nothing is flushed and the next commit tries again.
    if (fd >= 0) log_ = std::make_shared<platform::FileDescriptor>(fd);
  }
  if (log_) platform::flushFileData(log_);
  // exchange keeps at most one fold queued, however many commits pass the threshold.
  if (logPages >= kFoldPages && !folding_->queued.exchange(true))
    platform::afterFlushes([folding = folding_] { folding->fold(); });
}

void LogFolder::close() {
  if (!folding_) return;
  platform::afterFlushes([folding = folding_] { folding->close(); });
  // Waiting makes the folding connection close before this returns.
  platform::waitForFlushes();
  folding_.reset();
  log_.reset();
}

}  // namespace objectstore
