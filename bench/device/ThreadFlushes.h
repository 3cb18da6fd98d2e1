#pragma once
// How many flushes to disk (fsync, fdatasync) the calling thread has asked for. This program stands in
// for the C library's two calls to count them, for every library of the process, and passes each on.

namespace nxbench {

long flushesOnThisThread();

}  // namespace nxbench
