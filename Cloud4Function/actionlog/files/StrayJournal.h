#pragma once
// A journal found beside a file it does not build on, with no mark of a fold that put that file in place: a
// journal copied back beside the file it was folded into, or one whose fold mark was lost. Its appends may
// be in the file already. Read against what the file holds, nothing is queued twice and nothing is lost: an
// appended entry the file holds already (the same bytes, not claimed by an earlier append) is not added
// again, a trim or a rotation acts on the entries it names, and the entries the file lacks are queued.

#include <string>
#include <string_view>

#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"

namespace StrayJournal {

// The records of `contents` (read from `journal`) that are still owed on top of the file's `entries`, as a
// journal building on the file holds them: an append without the entries the file holds already, every
// other record as it was.
std::string recordsOwed(const QueueEntries& file, const QueueJournal::Contents& contents,
                        std::string_view journal);

}  // namespace StrayJournal
