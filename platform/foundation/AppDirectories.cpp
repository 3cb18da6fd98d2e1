/*
 * Resolves the application's folders. A data root and a resources root are held behind one mutex;
 * each writable folder is joined to the data root and created through createPrivateDirectories on
 * every request. The roots have defaults until configure replaces them.
 */
#include "platform/foundation/AppDirectories.h"

#include <sys/stat.h>

#include <mutex>

#include "platform/foundation/Files.h"
#include "platform/foundation/SourceTree.h"

namespace platform {
namespace {

std::mutex gMutex;
// Default data root in the system temporary directory, used until configure is called.
std::filesystem::path gData = std::filesystem::temp_directory_path() / "nuvexa-data";
// Default resources are the source tree's assets folder.
std::filesystem::path gResources = platform::sourceTree() / "assets";

std::filesystem::path under(const char* folder) {
  // The lock is held through creation, so a concurrent configure cannot change the root halfway.
  std::lock_guard lock(gMutex);
  std::filesystem::path path = gData / folder;
  createPrivateDirectories(path);
  return path;
}

}  // namespace

void AppDirectories::configure(const std::filesystem::path& dataDirectory,
                               const std::filesystem::path& resourcesDirectory) {
  std::lock_guard lock(gMutex);
  // Stored absolute, so a later change of working directory does not move the folders.
  gData = std::filesystem::absolute(dataDirectory);
  gResources = std::filesystem::absolute(resourcesDirectory);
  // Only the data root is created here; the resources directory is never created.
  createPrivateDirectories(gData);
}

std::filesystem::path AppDirectories::data() {
  std::lock_guard lock(gMutex);
  return gData;
}

std::filesystem::path AppDirectories::documents() {
  return under("Documents");
}
std::filesystem::path AppDirectories::library() {
  return under("Library");
}
std::filesystem::path AppDirectories::caches() {
  // Nested under Library, so asking for caches creates both levels if needed.
  return under("Library/Caches");
}
std::filesystem::path AppDirectories::preferences() {
  return under("Library/Preferences");
}

std::filesystem::path AppDirectories::privateData() {
  std::filesystem::path path = under("Private");
  ::chmod(path.c_str(), 0700);
  return path;
}

std::filesystem::path AppDirectories::resources() {
  std::lock_guard lock(gMutex);
  return gResources;
}

std::filesystem::path AppDirectories::resource(const std::filesystem::path& relative) {
  return resources() / relative;
}

}  // namespace platform
