#pragma once
// Flushes of written files to disk that the main thread never waits for. A write that returned already
// survives the process being killed; the flush is what makes it survive a power loss. Asked on the main
// thread, a flush returns at once and runs shortly after on a queue of its own, one after another in the
// order they were asked for, so that what the main thread wrote first reaches the disk first. Asked on any
// other thread, it runs there and then.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/foundation/FileDescriptor.h"

namespace platform {

// The file's data and size (fdatasync). False when it failed; a queued flush that fails is logged.
bool flushFileData(std::shared_ptr<const FileDescriptor> file);
// A folder's entries, so that a file created or renamed in it keeps its name.
bool flushFolder(const std::filesystem::path& folder);
// Runs `done` on the flush queue once every flush asked for so far has run.
void afterFlushes(std::function<void()> done);
// Waits until every flush asked for so far has run (for closing what they flush); at once on the queue.
void waitForFlushes();

// Replaces a small file whose loss to a power failure does no harm (what it says is found again, as a
// time stamp that only makes the next download start earlier): the bytes go to "<name>.tmp-XXXXXX" beside
// it, owner-only, which is renamed over it at once, and both are flushed after it as above. A process killed
// at any moment leaves the old file or the new one. False when it could not be written.
bool replaceFileFlushingAfter(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
