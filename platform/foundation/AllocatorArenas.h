#pragma once
// The C library's allocator gives each thread that allocates an arena of its own, and an arena keeps what was
// freed in it for its thread. The background workers take the upload loop's batches, requests and replies by
// turns, so while a long backlog drained every worker kept a batch's worth (some 35 MB between them, a
// headless road of 52 MB peaking at 87 MB). With one arena for all threads, memory freed by one thread
// serves the next, whichever it is.

namespace platform {

// First thing in main, before any thread starts.
void shareOneAllocatorArena();

}  // namespace platform
