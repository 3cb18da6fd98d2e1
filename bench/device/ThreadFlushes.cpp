/*
 * Defines fsync and fdatasync here so each call bumps a thread-local count before forwarding to
 * the next definition dlsym finds; flushesOnThisThread reads that count.
 */
#include "bench/device/ThreadFlushes.h"

#include <dlfcn.h>

namespace {

thread_local long flushes = 0;

using Flush = int (*)(int);

Flush next(const char* name) {
  return reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const Flush library = next("fsync");
  ++flushes;
  return library(fd);
}

extern "C" int fdatasync(int fd) {
  static const Flush library = next("fdatasync");
  ++flushes;
  return library(fd);
}

namespace nxbench {

long flushesOnThisThread() {
  return flushes;
}

}  // namespace nxbench
