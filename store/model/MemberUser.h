/*
 * Declares MemberUser. It has attribute and relationship enums and inline typed accessors for the
 * thirteen slots up to kPortraitImageTS. The user link and the two to-many sets have out-of-line
 * accessors. saveMemberBPMeasureDataToDatabaseWithDataArray picks a member by
 * memberCloudSerialNumber, and mergeIntoMember changes that member's readings through
 * addBpMeasureReasultObject and removeBpMeasureReasultObject.
 */
#pragma once
// A family member of an account holder, keyed within its owner by memberCloudSerialNumber. Its tokens
// live in the keychain; the accessors read and write them like any other attribute.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

// Forward declarations suffice, because every relationship accessor is defined in the .cpp.
class BPMeasureResult;
class MeasureRemind;
class User;

class MemberUser : public objectstore::ManagedObject {
 public:
  static constexpr const char* kEntityName = "MemberUser";
  enum Attribute : std::size_t {
    // Compared as decimal text with a downloaded entry's OwnerId.
    kMemberCloudSerialNumber,
    kMemberGUID,
    kName,
    kMemberRule,
    // This slot and kMemberRefreshToken are declared with .secret in entityDescription.
    kMemberToken,
    kMemberRefreshToken,
    kPortraitImageURL,
    kPortraitImage,
    kSex,
    kBirthday,
    kHeight,
    kWeightCurrent,
    kPortraitImageTS,
    // In the model, read and written by nothing; reached through valueForKey() and setValue().
    kAge,
    // Also declared with .secret. This slot and every one after it, like kAge, have no typed
    // accessor in this class.
    kPassword,
    kPlanID,
    // The only Transformable slot.
    kUserNote,
    // This slot and the three after it are typed as Numbers.
    kIsRememberPassword,
    kIsShownMedicine,
    kIsShownMood,
    kMemberLinkUserID,
  };
  // kToUser is to-one. The other two are to-many sets, and each item names memberUser as the
  // inverse.
  enum Relationship : std::size_t { kToUser, kToBpMeasureReasult, kToMeasureRemind };

  static objectstore::EntityDescription entityDescription();

  // When this is empty, the member never matches a downloaded entry.
  std::optional<std::int64_t> memberCloudSerialNumber() const {
    return integerAttribute(kMemberCloudSerialNumber);
  }
  void setMemberCloudSerialNumber(const std::optional<std::int64_t>& value) {
    setOptionalAttribute(kMemberCloudSerialNumber, value);
  }
  std::optional<std::string> memberGUID() const { return textAttribute(kMemberGUID); }
  void setMemberGUID(const std::optional<std::string>& value) { setOptionalAttribute(kMemberGUID, value); }
  std::optional<std::string> name() const { return textAttribute(kName); }
  void setName(const std::optional<std::string>& value) { setOptionalAttribute(kName, value); }
  std::optional<std::string> memberRule() const { return textAttribute(kMemberRule); }
  void setMemberRule(const std::optional<std::string>& value) { setOptionalAttribute(kMemberRule, value); }
  std::optional<std::string> memberToken() const { return textAttribute(kMemberToken); }
  void setMemberToken(const std::optional<std::string>& value) { setOptionalAttribute(kMemberToken, value); }
  std::optional<std::string> memberRefreshToken() const { return textAttribute(kMemberRefreshToken); }
  void setMemberRefreshToken(const std::optional<std::string>& value) {
    setOptionalAttribute(kMemberRefreshToken, value);
  }
  std::optional<std::string> portraitImageURL() const { return textAttribute(kPortraitImageURL); }
  void setPortraitImageURL(const std::optional<std::string>& value) {
    setOptionalAttribute(kPortraitImageURL, value);
  }
  // Bytes kept apart from portraitImageURL and portraitImageTS. Setting one leaves the others
  // unchanged.
  std::optional<platform::Data> portraitImage() const { return dataAttribute(kPortraitImage); }
  void setPortraitImage(const std::optional<platform::Data>& value) {
    setOptionalAttribute(kPortraitImage, value);
  }
  std::optional<std::int64_t> sex() const { return integerAttribute(kSex); }
  void setSex(const std::optional<std::int64_t>& value) { setOptionalAttribute(kSex, value); }
  std::optional<platform::Date> birthday() const { return dateAttribute(kBirthday); }
  void setBirthday(const std::optional<platform::Date>& value) { setOptionalAttribute(kBirthday, value); }
  std::optional<double> height() const { return realAttribute(kHeight); }
  void setHeight(const std::optional<double>& value) { setOptionalAttribute(kHeight, value); }
  std::optional<double> weightCurrent() const { return realAttribute(kWeightCurrent); }
  void setWeightCurrent(const std::optional<double>& value) { setOptionalAttribute(kWeightCurrent, value); }
  std::optional<platform::Date> portraitImageTS() const { return dateAttribute(kPortraitImageTS); }
  void setPortraitImageTS(const std::optional<platform::Date>& value) {
    setOptionalAttribute(kPortraitImageTS, value);
  }

  std::shared_ptr<User> user() const;
  void setUser(const std::shared_ptr<User>& value);
  // Defined out of line, since BPMeasureResult is only forward-declared here.
  std::vector<std::shared_ptr<BPMeasureResult>> bpMeasureReasult() const;
  // Used by mergeIntoMember for every reading that a page inserts for this member.
  void addBpMeasureReasultObject(const std::shared_ptr<BPMeasureResult>& value);
  void removeBpMeasureReasultObject(const std::shared_ptr<BPMeasureResult>& value);
  // Takes a list, where removeBpMeasureReasultObject takes one reading.
  void removeBpMeasureReasult(const std::vector<std::shared_ptr<BPMeasureResult>>& values);
  std::vector<std::shared_ptr<MeasureRemind>> measureRemind() const;
  // Reminders are added one at a time, and no remove is declared for them.
  void addMeasureRemindObject(const std::shared_ptr<MeasureRemind>& value);
};
