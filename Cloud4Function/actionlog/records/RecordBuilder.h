#pragma once
// The pattern every record builder follows: a table of fields, each made from the local record (phone key
// vocabulary) in one of a few ways, turned into one cloud record (the cloud's key vocabulary) per local
// record. Most records are all or nothing per call: one local record without a required value fails the whole
// call. The device records instead leave an incomplete local record out and go on with the next.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

struct RecordField {
  enum class Kind {
    Copied,      // the local value itself, unchanged; untested unless the field has a `test`
    Date,        // a local date as whole seconds since 1970, cut toward zero; anything else counts as missing
    ChangeType,  // the call's change type; always present
    Derived,     // computed from the local record by `derive` (a constant, a code, a conversion)
    NoteText,    // the local value when it is a text, else ""; always present
  };
  enum class Presence {
    Required,
    Optional,
    RequiredUnlessDeleted,  // a deleted record (change type 2) may go without it
  };

  using Derivation = std::function<std::optional<platform::Value>(const platform::Value& local)>;
  using Test = std::function<bool(const platform::Value& value)>;

  std::string cloudKey;
  Kind kind;
  std::string sourceKey;
  Presence presence = Presence::Required;
  // Derived fields: nullopt when the value cannot be made.
  Derivation derive;
  // Copied fields: a present value that fails the test counts as missing.
  Test test;

  static RecordField copied(std::string cloudKey, std::string sourceKey,
                            Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Copied, std::move(sourceKey), presence, {}, {}};
  }
  static RecordField date(std::string cloudKey, std::string sourceKey,
                          Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Date, std::move(sourceKey), presence, {}, {}};
  }
  static RecordField changeType(std::string cloudKey) {
    return {std::move(cloudKey), Kind::ChangeType, "", Presence::Required, {}, {}};
  }
  static RecordField noteText(std::string cloudKey, std::string sourceKey) {
    return {std::move(cloudKey), Kind::NoteText, std::move(sourceKey), Presence::Required, {}, {}};
  }
  static RecordField derived(std::string cloudKey, Derivation derive,
                             Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Derived, "", presence, std::move(derive), {}};
  }
  static RecordField fixed(std::string cloudKey, platform::Value value) {
    return derived(std::move(cloudKey), [value = std::move(value)](const platform::Value&) { return value; });
  }

  // The same field, accepting only values that pass `accepts`.
  RecordField when(Test accepts) && {
    test = std::move(accepts);
    return std::move(*this);
  }
};

// How a builder treats a local record that lacks a required value.
enum class IncompleteRecord { FailsTheCall, IsLeftOut };

// One cloud record: its field table and what an incomplete local record does to the call.
struct RecordKind {
  std::vector<RecordField> fields;
  IncompleteRecord incomplete = IncompleteRecord::FailsTheCall;
};

// Whole seconds since 1970 of a date value, cut toward zero (also before 1970); nullopt for any other value
// and for a date that no 64-bit count of seconds can hold.
std::optional<std::int64_t> wholeSecondsSince1970(const platform::Value& value);

// The record of one local record; nullopt when it lacks a required value.
std::optional<platform::Value> buildRecord(const platform::Value& local, int changeType,
                                           const std::vector<RecordField>& fields);

// One record per local record in input order; nullopt when any local record lacks a required value. An empty
// input gives an empty list.
std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const std::vector<RecordField>& fields);

// As above, by the kind's rule: a kind that leaves incomplete records out never answers nullopt.
std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const RecordKind& kind);

// Required values copied under the key they already have.
std::vector<RecordField> copiedUnderTheirKeys(std::initializer_list<const char*> keys);

// The fields of `first` followed by those of `then`: a shared frame and a record's own fields.
std::vector<RecordField> joinFields(std::vector<RecordField> first, const std::vector<RecordField>& then);
