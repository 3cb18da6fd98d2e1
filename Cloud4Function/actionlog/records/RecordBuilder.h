#pragma once
// The pattern every record builder follows: a table of fields, each made from the local record (phone key
// vocabulary) in one of a few ways, turned into one cloud record (the cloud's key vocabulary) per local
// record. A call yields all of its records or none: one local record without a required value fails the whole
// call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

struct RecordField {
  enum class Kind {
    Copied,      // the local value itself, unchanged and untested
    Date,        // a local date as whole seconds since 1970, cut toward zero; anything else counts as missing
    ChangeType,  // the call's change type; always present
    Derived,     // computed from the local record by `derive` (a constant, a code, a conversion)
    NoteText,    // the local value when it is a text, else ""; always present
  };
  enum class Presence { Required, Optional };

  using Derivation = std::function<std::optional<platform::Value>(const platform::Value& local)>;

  std::string cloudKey;
  Kind kind;
  std::string sourceKey;
  Presence presence = Presence::Required;
  // Derived fields: nullopt when the value cannot be made.
  Derivation derive;

  static RecordField copied(std::string cloudKey, std::string sourceKey,
                            Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Copied, std::move(sourceKey), presence, {}};
  }
  static RecordField date(std::string cloudKey, std::string sourceKey,
                          Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Date, std::move(sourceKey), presence, {}};
  }
  static RecordField changeType(std::string cloudKey) {
    return {std::move(cloudKey), Kind::ChangeType, "", Presence::Required, {}};
  }
  static RecordField noteText(std::string cloudKey, std::string sourceKey) {
    return {std::move(cloudKey), Kind::NoteText, std::move(sourceKey), Presence::Required, {}};
  }
  static RecordField derived(std::string cloudKey, Derivation derive,
                             Presence presence = Presence::Required) {
    return {std::move(cloudKey), Kind::Derived, "", presence, std::move(derive)};
  }
};

// Whole seconds since 1970 of a date value, cut toward zero (also before 1970); nullopt for any other value.
std::optional<std::int64_t> wholeSecondsSince1970(const platform::Value& value);

// One record per local record in input order; nullopt when any local record lacks a required value. An empty
// input gives an empty list.
std::optional<platform::Array> buildRecords(const platform::Array& localRecords, int changeType,
                                            const std::vector<RecordField>& fields);
