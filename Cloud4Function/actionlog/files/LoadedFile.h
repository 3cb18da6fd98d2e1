#pragma once
// What a pending-upload property-list file holds, read a window at a time: where each entry is and the hash
// of its bytes. Every entry is checked with the property-list parser, a slice of the file at a time, so a
// file that cannot be read as an array is known before anything is added to it, and a large file never
// becomes one large string or one large parsed tree.

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/files/OpenedFile.h"
#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "platform/foundation/Value.h"

struct LoadedFile {
  enum class Kind {
    Array,
    OtherRoot,   // a property list whose root is not an array (a sync file's single record)
    Damaged,     // not a property list, or an entry that does not parse
    Unreadable,  // the bytes could not be read
  };
  Kind kind = Kind::Damaged;
  // The file's entries, as placed in the file, or in `held` when the file is in another layout than the
  // writer's: then the document is held in memory, laid out anew, until the file is next written.
  std::vector<QueueEntry> entries;
  std::shared_ptr<const std::string> held;
  platform::Value root;

  static LoadedFile of(const OpenedFile& file);
};
