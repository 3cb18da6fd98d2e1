/*
 * Claims the data directory for this process with an exclusive flock on a descriptor held in a
 * process-wide slot, and clears temporary files out from under it. takeDataDirectory resolves the
 * path to one identity, creates and restricts the directory, and locks it. Only then does it swap
 * the held descriptor, so a failed attempt leaves the previous hold in place.
 */
#include "platform/foundation/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// The lock is the directory's own: an exclusive flock on an open descriptor of it, which the system drops
// when the process ends, however it ends.
struct HeldDirectory {
  std::filesystem::path path;
  int descriptor = -1;
};

// Held for the process, not reset with the singletons: a process reset must not let go of the directory.
std::mutex gMutex;
HeldDirectory gHeld;

// Resolves symlinks and dot segments where the path exists, so two spellings of one directory
// compare equal; falls back to the plain absolute path on error.
std::filesystem::path identity(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(directory, error);
  return error ? std::filesystem::absolute(directory) : canonical;
}

}  // namespace

bool takeDataDirectory(const std::filesystem::path& directory, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  std::filesystem::path path = identity(directory);
  std::lock_guard lock(gMutex);
  // flock locks belong to an open descriptor, so locking the held directory again through a new
  // descriptor would conflict with this process's own lock; the held one is kept instead.
  if (gHeld.descriptor >= 0 && gHeld.path == path) return true;
  if (!createPrivateDirectories(path))
    return fail("the data directory " + path.string() + " could not be made: " + std::strerror(errno));
  ::chmod(path.c_str(), 0700);
  int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return fail("the data directory " + path.string() + " could not be opened: " + std::strerror(errno));
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close(), which can overwrite errno.
    int cause = errno;
    ::close(descriptor);
    if (cause == EWOULDBLOCK)
      return fail("the data directory " + path.string() + " is in use by another process");
    return fail("the data directory " + path.string() + " could not be locked: " + std::strerror(cause));
  }
  if (gHeld.descriptor >= 0) ::close(gHeld.descriptor);
  gHeld = {path, descriptor};
  return true;
}

void removeLeftoverTemporaryFiles(const std::filesystem::path& directory) {
  std::error_code error;
  auto options = std::filesystem::directory_options::skip_permission_denied;
  for (auto it = std::filesystem::recursive_directory_iterator(directory, options, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || !isLeftoverTemporaryFile(it->path())) continue;
    std::error_code removal;
    if (std::filesystem::remove(it->path(), removal))
      logDebug("removed " + it->path().string() + ", left by a write that did not finish");
  }
}

}  // namespace platform
