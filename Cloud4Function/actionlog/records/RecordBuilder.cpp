/*
 * Turns field tables into cloud records. buildRecords passes the local records to buildEach, which
 * calls buildRecord for each one. buildRecord asks fieldValue for every field in table order,
 * stores present values under their cloud keys, and checks absent ones with isRequired. The call's
 * change type passes unchanged down to every ChangeType field and every RequiredUnlessDeleted
 * check.
 */
#include "Cloud4Function/actionlog/records/RecordBuilder.h"

#include <cmath>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"

namespace {

std::optional<platform::Value> fieldValue(const RecordField& field, const platform::Value& local,
                                          int changeType) {
  // ChangeType and Derived fields have an empty source key and read nothing here; a derivation
  // reads the whole local record itself.
  const platform::Value& source = field.sourceKey.empty() ? platform::nullValue() : local[field.sourceKey];
  switch (field.kind) {
    case RecordField::Kind::Copied:
      if (source.isNull() || (field.test && !field.test(source))) return std::nullopt;
      return source;
    case RecordField::Kind::Date:
      if (auto seconds = wholeSecondsSince1970(source)) return platform::Value(*seconds);
      return std::nullopt;
    case RecordField::Kind::ChangeType:
      return platform::Value(changeType);
    case RecordField::Kind::Derived:
      // A Derived field with no derivation counts as missing.
      return field.derive ? field.derive(local) : std::nullopt;
    case RecordField::Kind::NoteText:
      return source.isString() ? source : platform::Value("");
  }
  return std::nullopt;
}

bool isRequired(RecordField::Presence presence, int changeType) {
  switch (presence) {
    case RecordField::Presence::Required:
      return true;
    case RecordField::Presence::Optional:
      return false;
    case RecordField::Presence::RequiredUnlessDeleted:
      return changeType != Cloud4GenerateLogClass::kChangeTypeDeleted;
  }
  return true;
}

std::optional<platform::Array> buildEach(const platform::Array& localRecords, int changeType,
                                         const std::vector<RecordField>& fields,
                                         IncompleteRecord incomplete) {
  platform::Array records;
  // Space is reserved for every input; when records are left out, the list simply ends shorter.
  records.reserve(localRecords.size());
  for (const platform::Value& local : localRecords) {
    std::optional<platform::Value> record = buildRecord(local, changeType, fields);
    if (record) {
      records.push_back(std::move(*record));
    } else if (incomplete == IncompleteRecord::FailsTheCall) {
      return std::nullopt;
    }
  }
  return records;
}

}  // namespace

std::optional<std::int64_t> wholeSecondsSince1970(const platform::Value& value) {
  if (!value.isDate()) return std::nullopt;
  // Truncation cuts toward zero: 1.9 gives 1 and -1.5 gives -1.
  double seconds = std::trunc(value.date().secondsSince1970);
  // Also false for a date that is not a number.
  if (!(seconds >= -0x1p63 && seconds < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

std::optional<platform::Value> buildRecord(const platform::Value& local, int changeType,
                                           const std::vector<RecordField>& fields) {
  platform::Dictionary record;
  for (const RecordField& field : fields) {
    std::optional<platform::Value> value = fieldValue(field, local, changeType);
    if (value) {
      // insert_or_assign lets a later field with the same cloud key replace an earlier one, so in
      // a joined table the record's own field wins over the frame's.
      record.insert_or_assign(field.cloudKey, std::move(*value));
    } else if (isRequired(field.presence, changeType)) {
      // An absent optional field leaves its key out of the record instead of storing null.
      return std::nullopt;
    }
  }
  return platform::Value(std::move(record));
}

std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const std::vector<RecordField>& fields) {
  return buildEach(localRecords, changeType, fields, IncompleteRecord::FailsTheCall);
}

std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const RecordKind& kind) {
  return buildEach(localRecords, changeType, kind.fields, kind.incomplete);
}

std::vector<RecordField> copiedUnderTheirKeys(std::initializer_list<const char*> keys) {
  std::vector<RecordField> fields;
  for (const char* key : keys) fields.push_back(RecordField::copied(key, key));
  return fields;
}

// first is taken by value, so a shared frame passed in is copied, not changed.
std::vector<RecordField> joinFields(std::vector<RecordField> first, const std::vector<RecordField>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}
