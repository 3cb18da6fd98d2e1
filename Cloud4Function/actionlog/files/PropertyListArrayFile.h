#pragma once
// A property-list file whose root is an array of pending records, the form the upload workers read. Every
// operation holds one lock per path for the life of the process, so appends, trims and reads of one file from
// any thread never overlap and no change is lost.
//
// Where the time goes: an append writes only the new entries (over the closing lines at the end of a file in
// the writer's layout, then a sync), so its cost does not grow with the file. Reading, cutting or rotating
// the front of the queue finds the entries in the text and parses only the ones asked for; the rest is copied
// as text into the atomic rewrite. Files in another layout are parsed whole and rewritten in the writer's.
//
// A file that does not parse at all is moved aside (kept for inspection) when an operation meets it, so that
// the queue starts anew instead of being stuck behind it.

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

  // Adds the entries after the present ones, creating the file when missing. A file that holds no array is
  // moved aside and a new one started with the entries. False when nothing was written.
  bool append(const platform::Array& entries);

  // Reads; nullopt when the file is missing or holds no array.
  std::optional<platform::Array> read();
  std::optional<platform::Array> readFirst(std::size_t count);
  std::optional<std::size_t> count();
  // The root whatever its kind (a sync file holding one record); nullopt when missing or damaged.
  std::optional<platform::Value> readRoot();

  // Removes the first `count` entries (all when fewer) and answers them; nullopt (nothing written) when the
  // file is missing or holds no array.
  std::optional<platform::Array> removeFirst(std::size_t count);
  // Moves the first `count` entries to the end when the file holds at least that many.
  void moveFirstToEnd(std::size_t count);
  // Changes the entries and writes them back; false (nothing written) when the file is missing or holds no
  // array, or when the write failed.
  bool update(const std::function<void(platform::Array&)>& change);

  // Replaces the whole file by `root`.
  bool replace(const platform::Value& root);
  // Removes the file; true when it is gone.
  bool remove();

 private:
  struct Loaded;
  std::optional<Loaded> load();
  // The first entries of a loaded array; nullopt (and the file moved aside) when they do not parse.
  std::optional<platform::Array> firstEntries(Loaded& loaded, std::size_t count);
  bool appendByRewrite(const platform::Array& entries);
  void keepAside(const char* why);

  std::filesystem::path path_;
  std::shared_ptr<std::mutex> lock_;
};
