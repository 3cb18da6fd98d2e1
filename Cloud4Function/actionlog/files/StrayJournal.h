#pragma once
// A journal found beside a file it does not build on, with no mark of a fold that put that file in place: a
// journal copied back beside the file it was folded into, or one whose fold mark was lost. The file holds
// the queue as some of its first records left it. Those are found by undoing records from the file's entries
// back to the first: the most records whose undoing leaves the entries the header names (its digest
// confirms them) are in the file already, and only the records after them are owed, whatever repeats the
// queue holds. When no number of records leads back to the header's entries (a record among them damaged, or
// the journal built on another file), the records are read against what the file holds: an appended entry
// the file holds already (the same bytes, not claimed by an earlier append) is not added again, a trim or a
// rotation acts on the entries it names, and the entries the file lacks are queued.

#include <string>
#include <string_view>

#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"

namespace StrayJournal {

// The records of `contents` (read from `journal`, whose header checks) that are still owed on top of the
// file's `entries`, as a journal building on the file holds them. An append whose entries the file holds
// keeps only the name of the file they were moved from, which may still be there to be removed.
std::string recordsOwed(const QueueEntries& file, const QueueJournal::Contents& contents,
                        std::string_view journal);

}  // namespace StrayJournal
