/*
 * Declares the FestivalActivities managed object. Its enum and accessors mirror the five slots
 * that entityDescription binds.
 */
#pragma once
// A festival activity announced by the cloud; its fields carry the cloud's values unchanged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

class FestivalActivities : public objectstore::ManagedObject {
 public:
  static constexpr const char* kEntityName = "FestivalActivities";
  enum Attribute : std::size_t {
    kActCode,
    // Typed as a Number, so unlike the other slots it is read and written as a raw platform::Value
    // rather than an optional.
    kActIsView,
    kActLimit,
    kActState,
    kEndTime,
  };

  static objectstore::EntityDescription entityDescription();

  std::optional<std::string> actCode() const { return textAttribute(kActCode); }
  void setActCode(const std::optional<std::string>& value) { setOptionalAttribute(kActCode, value); }
  // Callers get the stored Value and test its kind themselves, as ownerOf does with isString and
  // isInteger.
  const platform::Value& actIsView() const { return attributeValue(kActIsView); }
  // Taken by value and moved into the slot, so passing a temporary needs no extra copy.
  void setActIsView(platform::Value value) { setAttributeValue(kActIsView, std::move(value)); }
  std::optional<std::string> actLimit() const { return textAttribute(kActLimit); }
  void setActLimit(const std::optional<std::string>& value) { setOptionalAttribute(kActLimit, value); }
  std::optional<std::string> actState() const { return textAttribute(kActState); }
  void setActState(const std::optional<std::string>& value) { setOptionalAttribute(kActState, value); }
  std::optional<platform::Date> endTime() const { return dateAttribute(kEndTime); }
  void setEndTime(const std::optional<platform::Date>& value) { setOptionalAttribute(kEndTime, value); }
};
