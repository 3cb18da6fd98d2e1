#pragma once
// A property-list file whose root is an array of pending records, the form the upload workers read. Every
// operation holds one lock per path for the life of the process, so appends, trims and reads of one file from
// any thread never overlap and no change is lost.
//
// An append writes only the new entries: in the XML layout this class writes, it replaces the closing
// "</array></plist>" lines at the end of the file by the entries and the closing lines, then syncs. So its
// cost does not grow with the file. Every other change reads the whole file and replaces it atomically.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Value.h"

class PropertyListArrayFile {
 public:
  explicit PropertyListArrayFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  // Adds the entries after the present ones, creating the file when missing. A file that holds no array
  // property list is moved aside (kept) and a new one started with the entries. False when nothing was
  // written.
  bool append(const platform::Array& entries);
  // The entries; nullopt when the file is missing or holds no array.
  std::optional<platform::Array> read() const;
  // The root whatever its kind (a file replaced by one record); nullopt when missing or unreadable.
  std::optional<platform::Value> readRoot() const;
  // Changes the entries and writes them back when the file holds an array; false (nothing written) when it is
  // missing or damaged, or when the write failed.
  bool update(const std::function<void(platform::Array&)>& change);
  // Replaces the whole file by `root`.
  bool replace(const platform::Value& root);
  // Removes the file; true when it is gone.
  bool remove();

 private:
  std::optional<platform::Array> readLocked() const;
  bool appendByRewrite(const platform::Array& entries);

  std::filesystem::path path_;
  std::shared_ptr<std::mutex> lock_;
};
