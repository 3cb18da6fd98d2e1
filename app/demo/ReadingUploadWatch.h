#pragma once
// One reading's way up to the cloud, told by its entry in the owner's upload queue: an entry leaves the queue
// only once the cloud has accepted it. Made before the reading is saved, the watch notes the queue's newest
// entry whenever a saved reading is announced ("BPHistoryViewShouldRefresh" follows the reading's append in
// the same turn of the run loop, before any answer of the cloud can be handled). So an upload that ended
// before anyone waited for it is known as one, and a reading that never went into the queue is told apart.
// Main thread.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

class ReadingUploadWatch {
 public:
  enum class Verdict {
    uploaded,   // the reading's entry was queued and has left the queue
    notQueued,  // the reading's entry was never in the queue
    stalled,    // its entry is still queued, and the cloud accepted no upload for the time limit
  };
  struct QueuedEntry {
    platform::Value entry;
    std::size_t queueLength = 0;  // the entries of the queue just after it was queued
  };

  ReadingUploadWatch(int dataType, std::string owner);
  ~ReadingUploadWatch();
  ReadingUploadWatch(const ReadingUploadWatch&) = delete;
  ReadingUploadWatch& operator=(const ReadingUploadWatch&) = delete;

  // The reading's entry as the queue held it when first seen there (just after its save, as a rule); nullopt
  // when it was never there.
  std::optional<QueuedEntry> queuedEntry(const std::string& readingID);
  // The entries the queue holds now.
  std::size_t queueLength() const;

  // Calls `settled` once with the reading's verdict (its "PhoneDataID" is `readingID`): at once when it is
  // known already, else after an accepted upload that took it, or when `stallLimitSeconds` pass without any
  // accepted upload (each one starts the time limit again: a long queue takes its time).
  void follow(const std::string& readingID, double stallLimitSeconds, std::function<void(Verdict)> settled);

 private:
  void noteNewestEntry();
  // The reading's entry in the queue now, noted as seen.
  std::optional<QueuedEntry> findQueued(const std::string& readingID);
  void startStallLimit();
  void look();
  void settle(Verdict verdict);

  int dataType_;
  std::string owner_;
  std::map<std::string, QueuedEntry> seen_;
  std::string followed_;
  double stallLimitSeconds_ = 0;
  std::function<void(Verdict)> settled_;
  platform::TimerRef stallTimer_;
  platform::Lifetime lifetime_;
};
