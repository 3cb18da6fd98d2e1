#pragma once
// The entries of an array property-list file, located: where each entry starts in the document laid out as
// the writer lays it out. The bytes are the file's own when it is in that layout (only the offsets are kept
// in memory); a file in another layout is held in memory, laid out anew, until it is next written.
//
// Loading checks every entry with the property-list parser, a slice of the file at a time, so a file that
// cannot be read as an array is known before anything is added to it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/files/FileReplacement.h"
#include "Cloud4Function/actionlog/files/OpenedFile.h"
#include "platform/foundation/Value.h"

// New entries in the writer's layout, with the length of each.
struct NewEntries {
  std::string text;
  std::vector<std::uint64_t> lengths;

  // Nullopt when an entry cannot be written.
  static std::optional<NewEntries> of(const platform::Array& entries);
};

class ArrayDocument {
 public:
  // A part of a rewritten document: this document's entries [from, to), or new entries.
  struct Part {
    std::size_t from = 0;
    std::size_t to = 0;
    const NewEntries* added = nullptr;
  };

  // The document of a missing file: no entries.
  static ArrayDocument empty();
  // Entries whose lengths are given, in a file written in the writer's layout, or held in `document`.
  static ArrayDocument inFile(const std::vector<std::uint64_t>& lengths);
  static ArrayDocument heldIn(std::string document, const std::vector<std::uint64_t>& lengths);

  std::size_t count() const { return starts_.size() - 1; }

  // Entries [from, to) parsed, their bytes read from `file` when they are the file's; nullopt when they do
  // not parse.
  std::optional<platform::Array> parse(const OpenedFile& file, std::size_t from, std::size_t to) const;

  // Writes a document made of `parts` over `path`, copying this document's entries from `file`. The new
  // document (the file's own bytes) with the new file's identity; nullopt when nothing was written.
  std::optional<std::pair<ArrayDocument, FileIdentity>> rewrite(const std::filesystem::path& path,
                                                                const OpenedFile& file,
                                                                std::initializer_list<Part> parts) const;

 private:
  ArrayDocument(std::vector<std::uint64_t> starts, std::optional<std::string> held)
      : starts_(std::move(starts)), held_(std::move(held)) {}

  ByteRun run(const OpenedFile& file, std::size_t from, std::size_t to) const;

  // Offsets of each entry's first byte, then of the closing.
  std::vector<std::uint64_t> starts_;
  std::optional<std::string> held_;
};

// What a file holds.
struct LoadedFile {
  enum class Kind {
    Array,
    OtherRoot,   // a property list whose root is not an array (a sync file's single record)
    Damaged,     // not a property list, or an entry that does not parse
    Unreadable,  // the bytes could not be read
  };
  Kind kind = Kind::Damaged;
  std::optional<ArrayDocument> array;
  platform::Value root;

  static LoadedFile of(const OpenedFile& file);
};
