#pragma once
// The previous cloud generation's pending-upload files in the Library directory that are converted into
// today's queue, in the order they are visited: per user "<user id><suffix>", and three files shared by every
// user. Its other files (medicine, custom medicine, daily sleep, the no-account device files) are never
// converted and stay as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

struct OlderPendingFile {
  // Where its converted records go.
  enum class Queue {
    ActionLog,     // appended to the user's ActionLogFile of `type`
    SyncLog,       // the user's record of sync type `type`, in place of the present one
    EqualSyncLog,  // appended to the shared EqualSyncLogFile of `type`
  };

  std::string name;  // the suffix after the user id, or the whole name of a shared file
  bool perUser;
  bool holdsOneRecord;  // its root is one record (a dictionary) instead of an array of records
  Queue queue;
  int type;
  const RecordKind& (*kind)();
  // The keys a converted sync record is known by in its file (OlderRecordIdentity.h). The queues that
  // build up know a file's records by the file's name instead (PropertyListArrayFile::appendMovedFrom).
  std::vector<std::string> identity;

  // The file's path; nullopt for a per-user file when the user id may not name a file.
  std::optional<std::filesystem::path> path(const std::string& userID) const;
};

const std::vector<OlderPendingFile>& olderPendingFiles();
