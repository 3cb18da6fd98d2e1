/*
 * Declares MeasureRemind: enums naming six attribute slots and two owner links, typed inline
 * accessors for each slot, and out-of-line accessors for the user and memberUser links.
 */
#pragma once
// A measurement reminder as the reminder screens fill it from the cloud's reminder record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

// Forward declarations suffice, because the link accessors are defined in the .cpp.
class MemberUser;
class User;

class MeasureRemind : public objectstore::ManagedObject {
 public:
  static constexpr const char* kEntityName = "MeasureRemind";
  enum Attribute : std::size_t {
    kRemindID,
    kDays,
    kModel,
    kRemark,
    // A date slot, separate from remindTime. Neither one is derived from the other here.
    kRemindTS,
    // Typed as a Number, so its accessors pass a raw platform::Value.
    kRemindTime,
  };
  // The same pair of owner links that BPMeasureResult has.
  enum Relationship : std::size_t { kToUser, kToMemberUser };

  static objectstore::EntityDescription entityDescription();

  std::optional<std::string> remindID() const { return textAttribute(kRemindID); }
  void setRemindID(const std::optional<std::string>& value) { setOptionalAttribute(kRemindID, value); }
  std::optional<std::string> days() const { return textAttribute(kDays); }
  void setDays(const std::optional<std::string>& value) { setOptionalAttribute(kDays, value); }
  std::optional<std::string> model() const { return textAttribute(kModel); }
  void setModel(const std::optional<std::string>& value) { setOptionalAttribute(kModel, value); }
  std::optional<std::string> remark() const { return textAttribute(kRemark); }
  void setRemark(const std::optional<std::string>& value) { setOptionalAttribute(kRemark, value); }
  std::optional<platform::Date> remindTS() const { return dateAttribute(kRemindTS); }
  void setRemindTS(const std::optional<platform::Date>& value) { setOptionalAttribute(kRemindTS, value); }
  // Returns the stored Value, and the caller tests its kind before reading it.
  const platform::Value& remindTime() const { return attributeValue(kRemindTime); }
  void setRemindTime(platform::Value value) { setAttributeValue(kRemindTime, std::move(value)); }

  // Defined out of line, since User and MemberUser are incomplete types here.
  std::shared_ptr<User> user() const;
  void setUser(const std::shared_ptr<User>& value);
  std::shared_ptr<MemberUser> memberUser() const;
  void setMemberUser(const std::shared_ptr<MemberUser>& value);
};
