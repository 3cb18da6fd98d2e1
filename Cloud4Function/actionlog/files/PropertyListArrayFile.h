#pragma once
// A property-list file whose root is an array of pending records, the form the upload workers read. Every
// operation holds one lock per path for the life of the process, so appends, trims and reads of one file from
// any thread never overlap and no change is lost.
//
// Every change rewrites the whole file and renames it into place (FileReplacement.h): a process killed at any
// moment leaves the old file or the new one, never a part of either. What keeps that cheap: the entries
// already in the file are copied as bytes, never serialised again, and the located entries (ArrayDocument.h)
// are kept per path with the identity of the file they describe, so a file is read and checked again only
// when something else changed it.
//
// A file that cannot be read as an array is kept aside (for inspection) when an operation meets it, so that
// the queue starts anew instead of being stuck behind it; an append then writes only its own entries.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Value.h"

class OpenedFile;
class ArrayDocument;

class PropertyListArrayFile {
 public:
  explicit PropertyListArrayFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  // Adds the entries after the present ones, creating the file when missing. False when nothing was written.
  bool append(const platform::Array& entries);

  // Meets the file as every operation does (a damaged one is kept aside), so that the next operation on an
  // unchanged file finds its entries located and checked. For a background queue, ahead of an append that
  // must be quick.
  void prepare();

  // Reads; nullopt when the file is missing or holds no array. Only the entries asked for are parsed.
  std::optional<platform::Array> read();
  std::optional<platform::Array> readRange(std::size_t from, std::size_t count);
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
  struct Shared;
  struct Met;
  static std::shared_ptr<Shared> sharedFor(const std::filesystem::path& path);
  Met meet(const OpenedFile& file);
  std::optional<platform::Array> parse(const OpenedFile& file, const ArrayDocument& document,
                                       std::size_t from, std::size_t to);
  void keepAside(const char* why);

  std::filesystem::path path_;
  std::shared_ptr<Shared> shared_;
};
