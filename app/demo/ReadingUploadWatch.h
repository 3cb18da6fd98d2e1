#pragma once
// One reading's way up to the cloud. It counts as uploaded only once the cloud accepted a batch that
// carried it ("UploadBatchAccepted" names the readings of each accepted batch): an entry can leave the
// queue without the cloud seeing it (a queue file kept aside as damaged, or removed). Made before the reading
// is saved, the watch notes the queue's newest entry whenever a saved reading is announced
// ("BPHistoryViewShouldRefresh" follows the reading's append in the same turn of the run loop, before any
// answer of the cloud can be handled) and each accepted batch that carried a noted reading. So an upload
// that ended before anyone waited for it is known as one, and a reading that never went into the queue is
// told apart from one that left it otherwise. Each accepted batch costs what its own readings cost, however
// long the queue; the queue is searched only when the wait begins and when it gives up, a few entries held at
// a time. Main thread.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Cloud4Function/facade/AcceptedUploadBatch.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

class ReadingUploadWatch {
 public:
  enum class Verdict {
    uploaded,         // an accepted upload batch carried the reading
    notQueued,        // the reading's entry was never in the queue
    leftQueue,        // its entry was queued and is gone, and no accepted batch carried it
    queueUnreadable,  // the queue cannot be read: nothing in it goes up
    stalled,          // its entry is still queued, and the cloud accepted no upload for the time limit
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
  // known already, else after an accepted upload that carried it, or when `stallLimitSeconds` pass without
  // any accepted upload (each one starts the time limit again: a long queue takes its time).
  void follow(const std::string& readingID, double stallLimitSeconds, std::function<void(Verdict)> settled);

 private:
  enum class InQueue { there, absent, unreadable };

  void noteNewestEntry();
  void noteAcceptedBatch(const AcceptedUploadBatch& batch);
  // Searches the whole queue; the reading's entry found there is noted as seen.
  InQueue findQueued(const std::string& readingID);
  void startStallLimit();
  void look();
  void settle(Verdict verdict);

  int dataType_;
  std::string owner_;
  std::map<std::string, QueuedEntry> seen_;
  std::set<std::string> carried_;  // noted or followed readings that an accepted batch carried
  std::string followed_;
  double stallLimitSeconds_ = 0;
  std::function<void(Verdict)> settled_;
  platform::TimerRef stallTimer_;
  platform::Lifetime lifetime_;
};
