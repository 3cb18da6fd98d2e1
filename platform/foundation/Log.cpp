/*
 * Writes log lines to standard error, one whole line per call under a mutex, so lines from
 * different threads do not interleave.
 */
#include "platform/foundation/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;

void write(const char* level, std::string_view message) {
  std::lock_guard lock(gMutex);
  // The precision form prints exactly message.size() bytes, since the view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}

}  // namespace

void logError(std::string_view message) {
  write("error", message);
}

void logDebug(std::string_view message) {
  // The environment is read once, on the first call; setting the variable later changes nothing.
  static const bool enabled = std::getenv("NX_DEBUG_LOG") != nullptr;
  if (enabled) write("debug", message);
}

}  // namespace platform
