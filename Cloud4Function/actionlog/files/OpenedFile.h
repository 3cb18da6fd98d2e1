#pragma once
// A file opened for reading (or for appending), with what identifies the version of it that was opened: a
// file replaced by a rename is another inode, and one changed in place has another size or modification
// time.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/FileDescriptor.h"

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  long modifiedNanoseconds = 0;

  // Nullopt when the descriptor cannot be examined or is not a regular file.
  static std::optional<FileIdentity> of(int fd);
  // Nullopt when nothing is at the path (or it cannot be examined).
  static std::optional<FileIdentity> at(const std::filesystem::path& path);
  bool operator==(const FileIdentity&) const = default;
};

class OpenedFile {
 public:
  enum class Opening { Opened, Missing, Failed };
  enum class Access { Read, ReadAndAppend };

  explicit OpenedFile(const std::filesystem::path& path, Access access = Access::Read);
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  Opening opening() const { return opening_; }
  int fd() const { return descriptor_ ? descriptor_->get() : -1; }
  std::shared_ptr<const platform::FileDescriptor> descriptor() const { return descriptor_; }
  // As it was when opened.
  const FileIdentity& identity() const { return identity_; }

  // `length` bytes from `offset`; nullopt when they cannot all be read.
  std::optional<std::string> read(std::uint64_t offset, std::uint64_t length) const;
  static std::optional<std::string> readFrom(int fd, std::uint64_t offset, std::uint64_t length);

 private:
  std::shared_ptr<const platform::FileDescriptor> descriptor_;
  Opening opening_ = Opening::Failed;
  FileIdentity identity_;
};
