/*
 * Declares the BPMeasureResult managed object. Enums name its attribute and relationship slots,
 * entityDescription binds them to stored names and types, and inline accessor pairs read and write
 * each slot as an optional. The merge code finds a reading by its bpDataID, which PageIndex and
 * heldReadingsNamedBy match against a record's PhoneDataID. Owner links are set through the
 * out-of-line accessors or the owner's side of the relationship.
 */
#pragma once
// One blood-pressure reading, owned either by the account holder (user) or by one family member
// (memberUser), never by both.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

// Forward declarations are enough, because the owner accessors are defined out of line in the
// .cpp.
class MemberUser;
class User;

class BPMeasureResult : public objectstore::ManagedObject {
 public:
  static constexpr const char* kEntityName = "BPMeasureResult";
  // The weather every new reading starts with, per entityDescription. Keep this text as is, since
  // it is the stored default.
  static constexpr const char* kNoWeather = "--,--,--,3200";
  // Twenty-five values, from kSys at 0 to kBpResultKnowledge at 24, and each has a stored name in
  // entityDescription.
  enum Attribute : std::size_t {
    kSys,
    kDia,
    kPulse,
    kIsIHB,
    kWHO,
    kBpMeasureDate,
    kTimezone,
    // The identifier that merged pages match against a record's PhoneDataID. It is indexed.
    kBpDataID,
    kBpModifyDate,
    kDeviceID,
    kDeviceSource,
    kBpMeasureID,
    kBpResultSource,
    kWave,
    kBpMood,
    kBpState,
    // Starts at -1, while kBpMood and kBpState start at 0.
    kTakeMedicine,
    kBpMeasureNote,
    kBpNoteDate,
    kWeather,
    kLat,
    kLon,
    kBigGroupID,
    kSmallGroupID,
    kBpResultKnowledge,
  };
  // The two owner links. heldReadingsNamedBy selects readings by their stored names, "user" or
  // "memberUser".
  enum Relationship : std::size_t { kToUser, kToMemberUser };

  static objectstore::EntityDescription entityDescription();

  std::optional<std::int64_t> sys() const { return integerAttribute(kSys); }
  void setSys(const std::optional<std::int64_t>& value) { setOptionalAttribute(kSys, value); }
  std::optional<std::int64_t> dia() const { return integerAttribute(kDia); }
  void setDia(const std::optional<std::int64_t>& value) { setOptionalAttribute(kDia, value); }
  std::optional<std::int64_t> pulse() const { return integerAttribute(kPulse); }
  void setPulse(const std::optional<std::int64_t>& value) { setOptionalAttribute(kPulse, value); }
  // Stored as a flag and read as optional<bool>, so unset, true and false are all distinct.
  std::optional<bool> isIHB() const { return flagAttribute(kIsIHB); }
  void setIsIHB(const std::optional<bool>& value) { setOptionalAttribute(kIsIHB, value); }
  std::optional<std::int64_t> wHO() const { return integerAttribute(kWHO); }
  void setWHO(const std::optional<std::int64_t>& value) { setOptionalAttribute(kWHO, value); }
  // Indexed together with each owner link.
  std::optional<platform::Date> bpMeasureDate() const { return dateAttribute(kBpMeasureDate); }
  void setBpMeasureDate(const std::optional<platform::Date>& value) {
    setOptionalAttribute(kBpMeasureDate, value);
  }
  std::optional<std::int64_t> timezone() const { return integerAttribute(kTimezone); }
  void setTimezone(const std::optional<std::int64_t>& value) { setOptionalAttribute(kTimezone, value); }
  // PageIndex leaves out a reading with no bpDataID, so no record can ever match that reading.
  std::optional<std::string> bpDataID() const { return textAttribute(kBpDataID); }
  // Changing this after a page is indexed does not re-key PageIndex, which keeps the identifiers
  // it was built with.
  void setBpDataID(const std::optional<std::string>& value) { setOptionalAttribute(kBpDataID, value); }
  std::optional<platform::Date> bpModifyDate() const { return dateAttribute(kBpModifyDate); }
  void setBpModifyDate(const std::optional<platform::Date>& value) {
    setOptionalAttribute(kBpModifyDate, value);
  }
  std::optional<std::string> deviceID() const { return textAttribute(kDeviceID); }
  void setDeviceID(const std::optional<std::string>& value) { setOptionalAttribute(kDeviceID, value); }
  std::optional<std::string> deviceSource() const { return textAttribute(kDeviceSource); }
  void setDeviceSource(const std::optional<std::string>& value) {
    setOptionalAttribute(kDeviceSource, value);
  }
  std::optional<std::string> bpMeasureID() const { return textAttribute(kBpMeasureID); }
  void setBpMeasureID(const std::optional<std::string>& value) { setOptionalAttribute(kBpMeasureID, value); }
  std::optional<std::int64_t> bpResultSource() const { return integerAttribute(kBpResultSource); }
  void setBpResultSource(const std::optional<std::int64_t>& value) {
    setOptionalAttribute(kBpResultSource, value);
  }
  std::optional<platform::Data> wave() const { return dataAttribute(kWave); }
  void setWave(const std::optional<platform::Data>& value) { setOptionalAttribute(kWave, value); }
  std::optional<std::int64_t> bpMood() const { return integerAttribute(kBpMood); }
  void setBpMood(const std::optional<std::int64_t>& value) { setOptionalAttribute(kBpMood, value); }
  std::optional<std::int64_t> bpState() const { return integerAttribute(kBpState); }
  void setBpState(const std::optional<std::int64_t>& value) { setOptionalAttribute(kBpState, value); }
  std::optional<std::int64_t> takeMedicine() const { return integerAttribute(kTakeMedicine); }
  void setTakeMedicine(const std::optional<std::int64_t>& value) {
    setOptionalAttribute(kTakeMedicine, value);
  }
  std::optional<platform::Data> bpMeasureNote() const { return dataAttribute(kBpMeasureNote); }
  void setBpMeasureNote(const std::optional<platform::Data>& value) {
    setOptionalAttribute(kBpMeasureNote, value);
  }
  std::optional<platform::Date> bpNoteDate() const { return dateAttribute(kBpNoteDate); }
  void setBpNoteDate(const std::optional<platform::Date>& value) { setOptionalAttribute(kBpNoteDate, value); }
  std::optional<std::string> weather() const { return textAttribute(kWeather); }
  void setWeather(const std::optional<std::string>& value) { setOptionalAttribute(kWeather, value); }
  std::optional<double> lat() const { return realAttribute(kLat); }
  void setLat(const std::optional<double>& value) { setOptionalAttribute(kLat, value); }
  std::optional<double> lon() const { return realAttribute(kLon); }
  void setLon(const std::optional<double>& value) { setOptionalAttribute(kLon, value); }
  std::optional<std::string> bigGroupID() const { return textAttribute(kBigGroupID); }
  void setBigGroupID(const std::optional<std::string>& value) { setOptionalAttribute(kBigGroupID, value); }
  std::optional<std::string> smallGroupID() const { return textAttribute(kSmallGroupID); }
  void setSmallGroupID(const std::optional<std::string>& value) {
    setOptionalAttribute(kSmallGroupID, value);
  }
  std::optional<std::string> bpResultKnowledge() const { return textAttribute(kBpResultKnowledge); }
  void setBpResultKnowledge(const std::optional<std::string>& value) {
    setOptionalAttribute(kBpResultKnowledge, value);
  }

  // Defined out of line, since User and MemberUser are only forward-declared here.
  std::shared_ptr<User> user() const;
  void setUser(const std::shared_ptr<User>& value);
  std::shared_ptr<MemberUser> memberUser() const;
  void setMemberUser(const std::shared_ptr<MemberUser>& value);
};
