/*
 * Checks how starting the environment treats its data directory. Every folder made in it, and each
 * file written there, is left to the owner alone under any umask. A directory locked by another
 * holder is refused with a message naming it. Temporary files from interrupted atomic writes are
 * swept away at start. startIn restarts the environment on a chosen directory with the source
 * tree's app.json, and the tests call it repeatedly, including twice on one directory.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SourceTree.h"
#include "tests/support/TestEnvironment.h"

namespace {

class DataDirectoryTest : public nxtest::TestEnvironment {
 protected:
  // Starts the environment again on `directory`, as a new process would.
  bool startIn(const std::filesystem::path& directory, std::string* error = nullptr) {
    platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
    options.dataDirectory = directory;
    options.configurationFile = platform::sourceTree() / "config" / "app.json";
    return platform::startEnvironment(options, error);
  }
};

unsigned permissions(const std::filesystem::path& path) {
  // The result of stat is unchecked. On failure the zeroed struct yields 0, which fails every mode
  // comparison instead of passing.
  struct stat status {};
  ::stat(path.c_str(), &status);
  // Keeps only the nine permission bits, dropping the file type and the setuid, setgid and sticky
  // bits.
  return status.st_mode & 0777;
}

TEST_F(DataDirectoryTest, TheDirectoryAndEveryFolderMadeInItAreTheOwnersAlone) {
  std::filesystem::path data = dataDirectory() / "new" / "nuvexa";
  ASSERT_TRUE(startIn(data));
  // Writing into a folder that does not exist yet makes that folder, and the new folder must be
  // 0700 as well.
  ASSERT_TRUE(platform::writeFileAtomically(platform::AppDirectories::library() / "Sub" / "a.plist", "x"));
  for (const std::filesystem::path& folder :
       {data, platform::AppDirectories::documents(), platform::AppDirectories::library(),
        platform::AppDirectories::caches(), platform::AppDirectories::preferences(),
        platform::AppDirectories::privateData(), platform::AppDirectories::library() / "Sub"}) {
    EXPECT_EQ(permissions(folder), 0700u) << folder;
  }
  // A directory left readable by an earlier run is closed at the next start.
  std::filesystem::path old = dataDirectory() / "old";
  std::filesystem::create_directories(old);
  ::chmod(old.c_str(), 0755);
  ASSERT_TRUE(startIn(old));
  EXPECT_EQ(permissions(old), 0700u);
}

// A umask that takes bits from the owner does not make a folder its owner cannot use, nor a file.
TEST_F(DataDirectoryTest, FoldersAndFilesMadeUnderAnyUmaskAreTheOwnersAlone) {
  std::filesystem::path data = dataDirectory() / "masked" / "nuvexa";
  // 0277 takes write and execute from the owner and all bits from group and others. Folders at
  // 0700 and a file at 0600 can therefore only come from modes set explicitly after creation.
  const mode_t before = ::umask(0277);
  const bool started = startIn(data);
  // The parent of the data folder is new too, so it is checked along with the rest.
  const std::vector<std::filesystem::path> folders = {data.parent_path(),
                                                      data,
                                                      platform::AppDirectories::documents(),
                                                      platform::AppDirectories::library(),
                                                      platform::AppDirectories::caches(),
                                                      platform::AppDirectories::preferences(),
                                                      platform::AppDirectories::privateData(),
                                                      platform::AppDirectories::library() / "Sub"};
  const std::filesystem::path file = folders.back() / "a.plist";
  const bool written = platform::writeFileAtomically(file, "x");
  ::umask(before);

  ASSERT_TRUE(started);
  ASSERT_TRUE(written);
  for (const std::filesystem::path& folder : folders) EXPECT_EQ(permissions(folder), 0700u) << folder;
  EXPECT_EQ(permissions(file), 0600u);
}

TEST_F(DataDirectoryTest, ADirectoryHeldByAnotherProcessIsRefusedWithTheReason) {
  std::filesystem::path data = dataDirectory() / "shared";
  std::filesystem::create_directories(data);
  // Another process's hold: an exclusive lock on the directory through a descriptor of its own.
  int other = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  std::string error;
  EXPECT_FALSE(startIn(data, &error));
  EXPECT_NE(error.find(data.string()), std::string::npos) << error;
  EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;
  EXPECT_NE(platform::AppDirectories::data(), data);  // nothing was started there

  ::close(other);
  // Once that hold is dropped, the same directory starts.
  EXPECT_TRUE(startIn(data, &error));
  // Held now by this process: another taker is refused, this process may start again.
  int late = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
  // The environment now keeps its own lock, so a fresh descriptor cannot take it, yet starting
  // again below still succeeds.
  EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0);
  ::close(late);
  EXPECT_TRUE(startIn(data));
}

TEST_F(DataDirectoryTest, TemporaryFilesOfKilledWritesAreRemovedAtTheNextStart) {
  std::filesystem::path data = dataDirectory() / "leftovers";
  std::filesystem::create_directories(data / "Library" / "Deep");
  // The removed names end in ".tmp-" followed by six letters or digits, after a file name.
  const char* leftovers[] = {"Library/1_0Data.plist.tmp-Ab12Cd", "Library/Deep/keychain.plist.tmp-000000"};
  // The kept names are the real file, a one-character suffix, a suffix that is not at the end, and
  // a suffix with no name before it.
  const char* kept[] = {"Library/1_0Data.plist", "Library/notes.tmp-1", "Library/x.tmp-Ab12Cd.plist",
                        "Library/Deep/.tmp-abcdef"};
  for (const char* name : leftovers) std::ofstream(data / name) << "partial";
  for (const char* name : kept) std::ofstream(data / name) << "whole";

  ASSERT_TRUE(startIn(data));
  for (const char* name : leftovers) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
}

}  // namespace
