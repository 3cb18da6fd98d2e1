/*
 * Declares the User record: a ManagedObject whose attribute and relationship slots are the two
 * enums, with typed getters and setters over the first sixteen attributes and relationship methods
 * defined in User.cpp. Each getter asks ManagedObject for the slot's value in the C++ type of its
 * kind (Text as string, Integer as int64, Real as double, Date, Data, Flag as bool) and each
 * setter stores an optional through setOptionalAttribute. userNote alone is handled as a raw
 * platform::Value.
 */
#pragma once
// The account holder: one row per account that signed in on the phone, plus the local guest. Its
// password lives in the keychain; the accessor reads and writes it like any other attribute.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/objectstore/ManagedObject.h"
#include "store/objectstore/Model.h"

// Forward declarations keep this header light; User.cpp includes the full types for the
// relationship methods.
class BPKnowledge;
class BPMeasureResult;
class MeasureRemind;
class MemberUser;

class User : public objectstore::ManagedObject {
 public:
  // The name entityDescription registers and the one Context::insertNewObject looks up, so
  // insertNewObject(User::kEntityName) creates a User.
  static constexpr const char* kEntityName = "User";
  // Values are slots in the record's value list, in the order entityDescription registers
  // attributes; the context fills a record's values in that order, so an attribute must sit at the
  // same position in both.
  enum Attribute : std::size_t {
    kNuvexaCloud,
    // Secret: the context moves this value to and from the keychain under the account
    // 'User/<primary key>/password'.
    kPassword,
    kCloudSerialNumber,
    kName,
    kSex,
    kAge,
    kBirthday,
    kHeight,
    kWeightCurrent,
    kPortraitImage,
    kPortraitImageTS,
    kIsRememberPassword,
    // Transformable: coerceToAttribute passes any value through unchanged.
    kUserNote,
    kPlanID,
    kCreaterId,
    kFId,
    // In the model, read and written by nothing; reached through valueForKey() and setValue().
    kActiveFinishPlanTS,
    kAllAMSleepPlan,
    kAmBoundDeviceID,
    kAmsleepHourPlan,
    kAmStepPlan,
    kBloodShow,
    kBloodUploadShow,
    kBmr,
    kBpUnit,
    kCalories,
    kDailyActivity,
    kFLogoTs,
    kFLogoUrl,
    kFName,
    kFTS,
    kFVoiceTs,
    kFVoiceUrl,
    kHeightUnit,
    kSg30UploadShow,
    kIsAthlete,
    kIsAutoLogin,
    kIsLogOut,
    kIsMenuFirstAdd,
    kIsRightMenuFirstAdd,
    kIsShownMedicine,
    kIsShownMood,
    kIsUseCloud,
    kModuleGroup,
    kSelectFood,
    kSelectSport,
    kSleepFinishPlanTS,
    kSyncDate,
    kUploadShow,
    kWeightFinishPlanTS,
    kWeightPaln,
    kWeightUnit,
  };
  // Slots of the four to-many relationships, in the order of the toMany calls; each destination's
  // inverse is its 'user' relationship.
  enum Relationship : std::size_t { kToBpMeasureResult, kToMemberUser, kToMeasureRemind, kToBpKnowledge };

  static objectstore::EntityDescription entityDescription();

  // Text kind: coerceToAttribute keeps strings and turns a number into its description, so a
  // number given for this attribute reads back here as text.
  std::optional<std::string> NuvexaCloud() const { return textAttribute(kNuvexaCloud); }
  void setNuvexaCloud(const std::optional<std::string>& value) { setOptionalAttribute(kNuvexaCloud, value); }
  // After a fetch the value is marked not loaded and comes from the keychain through
  // Context::loadSecret, a missing entry reading as null. At save, a changed value that is a
  // string is set in the keychain and anything else removes the entry.
  std::optional<std::string> password() const { return textAttribute(kPassword); }
  void setPassword(const std::optional<std::string>& value) { setOptionalAttribute(kPassword, value); }
  // Integer kind: any number given is stored as its integerValue.
  std::optional<std::int64_t> cloudSerialNumber() const { return integerAttribute(kCloudSerialNumber); }
  void setCloudSerialNumber(const std::optional<std::int64_t>& value) {
    setOptionalAttribute(kCloudSerialNumber, value);
  }
  std::optional<std::string> name() const { return textAttribute(kName); }
  void setName(const std::optional<std::string>& value) { setOptionalAttribute(kName, value); }
  std::optional<std::int64_t> sex() const { return integerAttribute(kSex); }
  void setSex(const std::optional<std::int64_t>& value) { setOptionalAttribute(kSex, value); }
  std::optional<std::int64_t> age() const { return integerAttribute(kAge); }
  void setAge(const std::optional<std::int64_t>& value) { setOptionalAttribute(kAge, value); }
  // Date kind: only date values are kept; anything else becomes null.
  std::optional<platform::Date> birthday() const { return dateAttribute(kBirthday); }
  void setBirthday(const std::optional<platform::Date>& value) { setOptionalAttribute(kBirthday, value); }
  // Real kind: any number is stored as its doubleValue.
  std::optional<double> height() const { return realAttribute(kHeight); }
  void setHeight(const std::optional<double>& value) { setOptionalAttribute(kHeight, value); }
  std::optional<double> weightCurrent() const { return realAttribute(kWeightCurrent); }
  void setWeightCurrent(const std::optional<double>& value) { setOptionalAttribute(kWeightCurrent, value); }
  // Data kind: a string given here is stored as its bytes.
  std::optional<platform::Data> portraitImage() const { return dataAttribute(kPortraitImage); }
  void setPortraitImage(const std::optional<platform::Data>& value) {
    setOptionalAttribute(kPortraitImage, value);
  }
  std::optional<platform::Date> portraitImageTS() const { return dateAttribute(kPortraitImageTS); }
  void setPortraitImageTS(const std::optional<platform::Date>& value) {
    setOptionalAttribute(kPortraitImageTS, value);
  }
  // Flag kind: a number is stored as its boolValue.
  std::optional<bool> isRememberPassword() const { return flagAttribute(kIsRememberPassword); }
  void setIsRememberPassword(const std::optional<bool>& value) {
    setOptionalAttribute(kIsRememberPassword, value);
  }
  // Returns a reference to the stored value rather than an optional; the setter takes its value by
  // value and moves it in, with no type check since Transformable accepts anything.
  const platform::Value& userNote() const { return attributeValue(kUserNote); }
  void setUserNote(platform::Value value) { setAttributeValue(kUserNote, std::move(value)); }
  std::optional<std::string> planID() const { return textAttribute(kPlanID); }
  void setPlanID(const std::optional<std::string>& value) { setOptionalAttribute(kPlanID, value); }
  std::optional<std::int64_t> createrId() const { return integerAttribute(kCreaterId); }
  void setCreaterId(const std::optional<std::int64_t>& value) { setOptionalAttribute(kCreaterId, value); }
  std::optional<std::int64_t> fId() const { return integerAttribute(kFId); }
  void setFId(const std::optional<std::int64_t>& value) { setOptionalAttribute(kFId, value); }

  // Defined in User.cpp on top of the ManagedObject relationship helpers.
  std::vector<std::shared_ptr<BPMeasureResult>> bpMeasureResult() const;
  void addBpMeasureResultObject(const std::shared_ptr<BPMeasureResult>& value);
  void removeBpMeasureResultObject(const std::shared_ptr<BPMeasureResult>& value);
  void removeBpMeasureResult(const std::vector<std::shared_ptr<BPMeasureResult>>& values);
  std::vector<std::shared_ptr<MemberUser>> memberUser() const;
  void addMemberUserObject(const std::shared_ptr<MemberUser>& value);
  void removeMemberUserObject(const std::shared_ptr<MemberUser>& value);
  std::vector<std::shared_ptr<MeasureRemind>> measureRemind() const;
  void addMeasureRemindObject(const std::shared_ptr<MeasureRemind>& value);
  std::vector<std::shared_ptr<BPKnowledge>> bpKnowledge() const;
};
