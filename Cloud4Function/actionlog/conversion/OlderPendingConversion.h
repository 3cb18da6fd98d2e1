#pragma once
// Moves the previous cloud generation's pending uploads of a user (OlderPendingFiles.h) into today's queue:
// each file found is read, its records converted (OlderRecordKinds.h) and queued, and the file removed once
// they are written. A file that cannot be read as its kind of root is kept aside with a time stamp; a file
// whose records could not be written stays for the next run.
//
// A run is safe to repeat and to cut short at any moment: the queue's record of a file's records names the
// file, so a run that ended after queuing them and before the file went leaves them queued once, even after
// the cloud took them (PropertyListArrayFile::appendMovedFrom). A sync record replaces its file and is not
// put there again when it is there already (OlderRecordIdentity.h).

#include <string>

class OlderPendingConversion {
 public:
  static constexpr const char* kQueueLabel = "com.Nuvexa.copyCloud3CacheToCloud4ForUser";

  // Queues a run for the user on the conversion's background queue and returns at once. Runs go one after
  // another, so a run asked for while one is working waits for it.
  static void start(const std::string& userID);
  // A whole run on the calling thread; it never overlaps another run of the process.
  static void run(const std::string& userID);
};
