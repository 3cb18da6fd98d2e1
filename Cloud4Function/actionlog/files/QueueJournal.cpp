#include "Cloud4Function/actionlog/files/QueueJournal.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace QueueJournal {
namespace {

constexpr std::string_view kMagic = "NXQJRNL1";
constexpr std::uint64_t kRecordPrefix = 12;  // length and kind
constexpr std::uint64_t kCheckLength = 8;
// No record is this long: a length beyond it is damage.
constexpr std::uint64_t kLongestPayload = std::uint64_t{1} << 32;

// Numbers are kept little-endian whatever the machine's order.
template <typename Number>
Number littleEndian(Number value) {
  if constexpr (std::endian::native == std::endian::little) return value;
  if constexpr (sizeof value == 8) return __builtin_bswap64(value);
  return __builtin_bswap32(value);
}

template <typename Number>
void put(std::string& bytes, Number value) {
  value = littleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads numbers from bytes, remembering whether it ran past their end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <typename Number>
  Number get() {
    Number value{};
    if (bytes_.size() - at_ < sizeof value) {
      overrun_ = true;
      return value;
    }
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return littleEndian(value);
  }
  std::string_view take(std::uint64_t length) {
    if (bytes_.size() - at_ < length) {
      overrun_ = true;
      return {};
    }
    std::string_view taken = bytes_.substr(at_, length);
    at_ += length;
    return taken;
  }
  std::uint64_t at() const { return at_; }
  bool overrun() const { return overrun_; }

 private:
  std::string_view bytes_;
  std::uint64_t at_ = 0;
  bool overrun_ = false;
};

std::string framed(Record::Kind kind, std::string_view payload) {
  std::string record;
  record.reserve(kRecordPrefix + payload.size() + kCheckLength);
  put<std::uint64_t>(record, payload.size());
  put<std::uint32_t>(record, static_cast<std::uint32_t>(kind));
  record += payload;
  put<std::uint64_t>(record, contentHash(record));
  return record;
}

// The payload of a record that checked out; false when it says nothing sensible.
bool decode(Record& record, std::string_view payload, std::uint64_t payloadAt) {
  Reader reader(payload);
  switch (record.kind) {
    case Record::Kind::Append: {
      const auto count = reader.get<std::uint32_t>();
      std::vector<std::uint64_t> lengths;
      for (std::uint32_t i = 0; i < count && !reader.overrun(); ++i)
        lengths.push_back(reader.get<std::uint32_t>());
      record.movedFrom = std::string(reader.take(reader.get<std::uint32_t>()));
      const std::uint64_t entriesAt = reader.at();
      NewEntries entries;
      std::uint64_t total = 0;
      for (std::uint64_t length : lengths) total += length;
      entries.text = std::string(reader.take(total));
      entries.lengths = std::move(lengths);
      if (reader.overrun() || reader.at() != payload.size()) return false;
      for (std::uint64_t length : entries.lengths)
        if (length < 2) return false;
      record.entries = entries.placedAt(payloadAt + entriesAt, true);
      return true;
    }
    case Record::Kind::RemoveFirst:
    case Record::Kind::MoveFirstToEnd: {
      record.count = reader.get<std::uint64_t>();
      // Older journals hold the count alone.
      if (reader.at() < payload.size()) {
        if ((payload.size() - reader.at()) / sizeof(std::uint64_t) != record.count) return false;
        record.named.resize(record.count);
        for (std::uint64_t& hash : record.named) hash = reader.get<std::uint64_t>();
      }
      return !reader.overrun() && reader.at() == payload.size();
    }
    case Record::Kind::FoldedInto:
      record.target.count = reader.get<std::uint64_t>();
      record.target.hash = reader.get<std::uint64_t>();
      record.covered = reader.get<std::uint64_t>();
      return !reader.overrun() && reader.at() == payload.size();
  }
  return false;
}

bool isKind(std::uint32_t kind) {
  return kind >= static_cast<std::uint32_t>(Record::Kind::Append) &&
         kind <= static_cast<std::uint32_t>(Record::Kind::FoldedInto);
}

// The record at `at` of `bytes` (which stand at `offset` in the journal) when it checks and says something
// sensible.
std::optional<Record> recordAt(std::string_view bytes, std::uint64_t at, std::uint64_t offset) {
  std::string_view rest = bytes.substr(at);
  Reader reader(rest);
  const auto length = reader.get<std::uint64_t>();
  const auto kind = reader.get<std::uint32_t>();
  if (reader.overrun() || !isKind(kind) || length >= kLongestPayload ||
      rest.size() - kRecordPrefix < length + kCheckLength)
    return std::nullopt;
  std::string_view checked = rest.substr(0, kRecordPrefix + length);
  if (Reader(rest.substr(checked.size())).get<std::uint64_t>() != contentHash(checked)) return std::nullopt;
  Record record;
  record.kind = static_cast<Record::Kind>(kind);
  record.begin = offset + at;
  record.end = record.begin + checked.size() + kCheckLength;
  if (!decode(record, checked.substr(kRecordPrefix), record.begin + kRecordPrefix)) return std::nullopt;
  return record;
}

// Where the first record that checks after `at` begins; npos when none does. Damage may have changed a
// length, so every place is tried.
std::uint64_t nextRecordAfter(std::string_view bytes, std::uint64_t at, std::uint64_t offset) {
  for (std::uint64_t next = at + 1; next + kRecordPrefix + kCheckLength <= bytes.size(); ++next)
    if (recordAt(bytes, next, offset)) return next;
  return std::string_view::npos;
}

// Whether the tail would check as a whole record if its length field said the tail's length: a record
// whose length alone was damaged, which runs past the end as a cut one does.
bool checksWithTheTailsLength(std::string_view tail) {
  if (tail.size() < kRecordPrefix + kCheckLength) return false;
  std::string mended;
  put<std::uint64_t>(mended, tail.size() - kRecordPrefix - kCheckLength);
  mended += tail.substr(sizeof(std::uint64_t), tail.size() - sizeof(std::uint64_t) - kCheckLength);
  return Reader(tail.substr(tail.size() - kCheckLength)).get<std::uint64_t>() == contentHash(mended);
}

// Whether the bytes from the last record that checks to the end, where no record checks, are a record whose
// write never finished: a kill cut it short, so its length runs past the end (or not even its length and
// kind are there), or a power loss came before its flush, so it ends in zeros where a check would be.
bool isUnfinished(std::string_view tail) {
  constexpr std::string_view kZeros("\0\0\0\0\0\0\0\0", kCheckLength);
  if (tail.size() < kRecordPrefix || tail.ends_with(kZeros)) return true;
  Reader reader(tail);
  const auto length = reader.get<std::uint64_t>();
  const auto kind = reader.get<std::uint32_t>();
  return isKind(kind) && length < kLongestPayload && tail.size() - kRecordPrefix < length + kCheckLength &&
         !checksWithTheTailsLength(tail);
}

}  // namespace

std::filesystem::path pathFor(const std::filesystem::path& file) {
  return std::filesystem::path(file.string() + ".journal");
}

std::string header(const QueueDigest& base) {
  std::string bytes(kMagic);
  put<std::uint64_t>(bytes, base.count);
  put<std::uint64_t>(bytes, base.hash);
  put<std::uint64_t>(bytes, contentHash(bytes));
  return bytes;
}

Encoded appendRecord(const NewEntries& entries, std::string_view movedFrom) {
  std::string payload;
  put<std::uint32_t>(payload, static_cast<std::uint32_t>(entries.lengths.size()));
  for (std::uint64_t length : entries.lengths)
    put<std::uint32_t>(payload, static_cast<std::uint32_t>(length));
  put<std::uint32_t>(payload, static_cast<std::uint32_t>(movedFrom.size()));
  payload += movedFrom;
  const std::uint64_t entriesAt = kRecordPrefix + payload.size();
  payload += entries.text;
  return {framed(Record::Kind::Append, payload), entriesAt};
}

std::string frontRecord(Record::Kind kind, const std::vector<std::uint64_t>& hashes) {
  std::string payload;
  put<std::uint64_t>(payload, hashes.size());
  for (std::uint64_t hash : hashes) put<std::uint64_t>(payload, hash);
  return framed(kind, payload);
}

std::string foldedIntoRecord(const QueueDigest& target, std::uint64_t covered) {
  std::string payload;
  put<std::uint64_t>(payload, target.count);
  put<std::uint64_t>(payload, target.hash);
  put<std::uint64_t>(payload, covered);
  return framed(Record::Kind::FoldedInto, payload);
}

std::optional<Contents> read(std::string_view journal) {
  if (journal.size() < kHeaderLength) return std::nullopt;
  Contents contents = readRecords(journal.substr(kHeaderLength), kHeaderLength);
  Reader reader(journal);
  std::string_view magic = reader.take(kMagic.size());
  QueueDigest base;
  base.count = reader.get<std::uint64_t>();
  base.hash = reader.get<std::uint64_t>();
  const auto check = reader.get<std::uint64_t>();
  if (magic == kMagic && check == contentHash(journal.substr(0, kHeaderLength - kCheckLength)))
    contents.base = base;
  else if (contents.records.empty())
    return std::nullopt;
  else
    contents.damaged.insert(contents.damaged.begin(), Span{0, kHeaderLength});
  return contents;
}

Contents readRecords(std::string_view bytes, std::uint64_t offset) {
  Contents contents;
  std::uint64_t at = 0;
  while (at < bytes.size()) {
    if (std::optional<Record> record = recordAt(bytes, at, offset)) {
      at = record->end - offset;
      contents.records.push_back(std::move(*record));
      continue;
    }
    const std::uint64_t next = nextRecordAfter(bytes, at, offset);
    if (next == std::string_view::npos && isUnfinished(bytes.substr(at))) break;
    const std::uint64_t end = std::min<std::uint64_t>(next, bytes.size());
    contents.damaged.push_back({offset + at, offset + end});
    at = end;
  }
  contents.wholeLength = offset + at;
  return contents;
}

}  // namespace QueueJournal
