#pragma once
// The journal beside a pending-upload file ("<file>.journal"): the changes made to the queue since the file
// was last written whole, one record each, written at the journal's end with one write and one flush, so an
// append costs what its own entries cost however long the queue is. The journal names the entries it builds
// on (their number and digest); a fold writes the queue whole into the file and starts a new journal.
//
// Layout (numbers little-endian): a header of "NXQJRNL1", the count and hash of the file's entries it builds
// on and a check of those 24 bytes; then records, each its payload's length (8 bytes), its kind (4), the
// payload and a check (8) of all before it in the record.
//
// A killed write leaves the start of its record at the journal's end: its length runs past the end (or not
// even the length is there), or, after a power loss, its end reads as zeros. That record was never answered
// for and is left out. Any other bytes that do not check are damage, and cost only themselves: reading goes
// on at the next place where a whole record checks, and a header that does not check leaves the records
// readable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cloud4Function/actionlog/files/ContentHash.h"
#include "Cloud4Function/actionlog/files/QueueEntries.h"

namespace QueueJournal {

std::filesystem::path pathFor(const std::filesystem::path& file);

struct Record {
  enum class Kind : std::uint32_t { Append = 1, RemoveFirst = 2, MoveFirstToEnd = 3, FoldedInto = 4 };

  Kind kind = Kind::Append;
  std::uint64_t begin = 0;  // where the record is in the journal
  std::uint64_t end = 0;
  // Append: the entries, placed in the journal, and the file (a name in the same folder) they were moved
  // from, which goes once they are queued; "" when they came from no file.
  std::vector<QueueEntry> entries;
  std::string movedFrom;
  // RemoveFirst, MoveFirstToEnd: how many entries from the front, and the hash of each, so that a record
  // read after damage acts on the entries it meant. Journals written before it named them hold the count.
  std::uint64_t count = 0;
  std::vector<std::uint64_t> named;
  // FoldedInto: a fold is about to put the file in place holding these entries, the queue as it stood when
  // the journal was `covered` bytes long; the records after that are the new journal's.
  QueueDigest target;
  std::uint64_t covered = 0;
};

// Bytes of a journal, from `begin` to `end`.
struct Span {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

struct Contents {
  std::optional<QueueDigest> base;  // nullopt when the header does not check
  std::vector<Record> records;      // those that check, in order
  std::vector<Span> damaged;        // the header or records that do not check
  // Where the record a killed write left begins; the journal's length when it holds none.
  std::uint64_t wholeLength = 0;
};

constexpr std::uint64_t kHeaderLength = 32;

std::string header(const QueueDigest& base);
// An append record, and where its entries start within it.
struct Encoded {
  std::string bytes;
  std::uint64_t entriesAt = 0;
};
Encoded appendRecord(const NewEntries& entries, std::string_view movedFrom);
// A RemoveFirst or MoveFirstToEnd of the entries with these hashes, the queue's first ones.
std::string frontRecord(Record::Kind kind, const std::vector<std::uint64_t>& hashes);
std::string foldedIntoRecord(const QueueDigest& target, std::uint64_t covered);

// The journal's bytes read; nullopt when they hold no whole header, or neither a header nor a record that
// checks.
std::optional<Contents> read(std::string_view journal);
// The records of `bytes`, which stand at `offset` in a journal.
Contents readRecords(std::string_view bytes, std::uint64_t offset);

}  // namespace QueueJournal
