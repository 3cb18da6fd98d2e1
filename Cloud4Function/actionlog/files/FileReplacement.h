#pragma once
// Replaces a file as a whole, so that a process killed at any moment leaves either the old file or the new
// one: the bytes go to a temporary file in the same folder ("<name>.tmp-XXXXXX", removed at the next start
// if a kill leaves it), are flushed to disk, the temporary file is renamed over the old one and the folder
// is flushed so the rename itself survives a power loss.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "Cloud4Function/actionlog/files/OpenedFile.h"

// A run of the new file's bytes: held in memory, or a range copied from another open file inside the kernel.
struct ByteRun {
  std::string_view bytes;
  int sourceFd = -1;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  static ByteRun held(std::string_view bytes) { return ByteRun{bytes}; }
  static ByteRun copied(int fd, std::uint64_t offset, std::uint64_t length) {
    return ByteRun{{}, fd, offset, length};
  }
  std::uint64_t size() const { return sourceFd >= 0 ? length : bytes.size(); }
};

// Writes all the bytes, however many calls that takes; false on an error.
bool writeAll(int fd, std::string_view bytes);

// A new file written and flushed beside the one it is to replace, not yet in its place.
struct WrittenFile {
  std::filesystem::path temporary;
  FileIdentity identity;
};

// Nullopt (nothing left behind) when it could not be written.
std::optional<WrittenFile> writeBeside(const std::filesystem::path& path, const std::vector<ByteRun>& runs);
// Renames the written file over `path` and flushes the folder; false (the temporary file removed) when the
// rename failed.
bool moveIntoPlace(const WrittenFile& written, const std::filesystem::path& path);
void discard(const WrittenFile& written);

// Both steps: the identity of the new file; nullopt (and the old file left as it was) when it could not be
// written.
std::optional<FileIdentity> replaceFile(const std::filesystem::path& path, const std::vector<ByteRun>& runs);
