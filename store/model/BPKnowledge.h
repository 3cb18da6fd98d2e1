/*
 * Declares the BPKnowledge managed object. Its Attribute and Relationship enums name the slots,
 * entityDescription binds each slot to a stored name and type, and each inline accessor pair reads
 * or writes one slot as an optional through the ManagedObject helpers. The user link is reached
 * only through the out-of-line user and setUser.
 */
#pragma once
// A health article or festival-activity entry of the discover pages.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

// Only declared, so this header does not need User.h. The .cpp, which defines the link accessors,
// includes it.
class User;

class BPKnowledge : public objectstore::ManagedObject {
 public:
  // Passed to the EntityBuilder as the name of this entity.
  static constexpr const char* kEntityName = "BPKnowledge";
  // Values count from 0 in declaration order, and entityDescription gives every value here a
  // stored name and type.
  enum Attribute : std::size_t {
    kDataID,
    kDataType,
    kDataTitle,
    kDataContent,
    kDataUrl,
    kDataImageUrl,
    kDataImageData,
    kDataPicName,
    kDataTime,
    kDataHasRead,
    // Indexed in entityDescription, as is kDataID.
    kActCode,
    // In the model, read and written by nothing; reached through valueForKey() and setValue().
    kDataTypeBranch,
  };
  // The one relationship. Its inverse on User is bpKnowledge.
  enum Relationship : std::size_t { kToUser };

  static objectstore::EntityDescription entityDescription();

  // Stored as an integer and indexed.
  std::optional<std::int64_t> dataID() const { return integerAttribute(kDataID); }
  void setDataID(const std::optional<std::int64_t>& value) { setOptionalAttribute(kDataID, value); }
  std::optional<std::string> dataType() const { return textAttribute(kDataType); }
  void setDataType(const std::optional<std::string>& value) { setOptionalAttribute(kDataType, value); }
  std::optional<std::string> dataTitle() const { return textAttribute(kDataTitle); }
  void setDataTitle(const std::optional<std::string>& value) { setOptionalAttribute(kDataTitle, value); }
  std::optional<std::string> dataContent() const { return textAttribute(kDataContent); }
  void setDataContent(const std::optional<std::string>& value) { setOptionalAttribute(kDataContent, value); }
  std::optional<std::string> dataUrl() const { return textAttribute(kDataUrl); }
  void setDataUrl(const std::optional<std::string>& value) { setOptionalAttribute(kDataUrl, value); }
  std::optional<std::string> dataImageUrl() const { return textAttribute(kDataImageUrl); }
  void setDataImageUrl(const std::optional<std::string>& value) {
    setOptionalAttribute(kDataImageUrl, value);
  }
  // Raw bytes in their own slot, separate from dataImageUrl and dataPicName. Setting one of these
  // leaves the others unchanged.
  std::optional<platform::Data> dataImageData() const { return dataAttribute(kDataImageData); }
  void setDataImageData(const std::optional<platform::Data>& value) {
    setOptionalAttribute(kDataImageData, value);
  }
  std::optional<std::string> dataPicName() const { return textAttribute(kDataPicName); }
  void setDataPicName(const std::optional<std::string>& value) { setOptionalAttribute(kDataPicName, value); }
  std::optional<platform::Date> dataTime() const { return dateAttribute(kDataTime); }
  void setDataTime(const std::optional<platform::Date>& value) { setOptionalAttribute(kDataTime, value); }
  // Three states: no value, true or false.
  std::optional<bool> dataHasRead() const { return flagAttribute(kDataHasRead); }
  void setDataHasRead(const std::optional<bool>& value) { setOptionalAttribute(kDataHasRead, value); }
  std::optional<std::string> actCode() const { return textAttribute(kActCode); }
  void setActCode(const std::optional<std::string>& value) { setOptionalAttribute(kActCode, value); }

  // Defined in the .cpp, because User is an incomplete type here.
  std::shared_ptr<User> user() const;
  void setUser(const std::shared_ptr<User>& value);
};
