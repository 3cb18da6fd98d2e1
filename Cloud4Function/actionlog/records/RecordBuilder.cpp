#include "Cloud4Function/actionlog/records/RecordBuilder.h"

#include <cmath>

namespace {

std::optional<platform::Value> fieldValue(const RecordField& field, const platform::Value& local,
                                          int changeType) {
  const platform::Value& source = field.sourceKey.empty() ? platform::nullValue() : local[field.sourceKey];
  switch (field.kind) {
    case RecordField::Kind::Copied:
      if (source.isNull()) return std::nullopt;
      return source;
    case RecordField::Kind::Date:
      if (auto seconds = wholeSecondsSince1970(source)) return platform::Value(*seconds);
      return std::nullopt;
    case RecordField::Kind::ChangeType:
      return platform::Value(changeType);
    case RecordField::Kind::Derived:
      return field.derive ? field.derive(local) : std::nullopt;
    case RecordField::Kind::NoteText:
      return source.isString() ? source : platform::Value("");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> wholeSecondsSince1970(const platform::Value& value) {
  if (!value.isDate()) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(value.date().secondsSince1970));
}

std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const std::vector<RecordField>& fields) {
  platform::Array records;
  records.reserve(localRecords.size());
  for (const platform::Value& local : localRecords) {
    platform::Dictionary record;
    for (const RecordField& field : fields) {
      std::optional<platform::Value> value = fieldValue(field, local, changeType);
      if (value) {
        record.insert_or_assign(field.cloudKey, std::move(*value));
      } else if (field.presence == RecordField::Presence::Required) {
        return std::nullopt;
      }
    }
    records.emplace_back(std::move(record));
  }
  return records;
}
