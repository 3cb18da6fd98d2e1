#pragma once
// The people an account holder can pick to measure for (and switch the history to): every family member
// and the account holder, ordered by cloud user number as numbers. A member's row is the member's record
// itself, so a portrait downloaded for it can be kept there; the account holder's row is made for the list
// from the User's name, portrait and number, and is no record of the store.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class MemberUser;
class User;

class MemberPickerRow {
 public:
  static MemberPickerRow forMember(std::shared_ptr<MemberUser> member);
  static MemberPickerRow forHolder(const User& holder);

  const std::optional<std::string>& memberRule() const { return memberRule_; }
  const std::optional<platform::Data>& portraitImage() const { return portraitImage_; }
  const std::optional<std::string>& portraitImageURL() const { return portraitImageURL_; }
  const std::optional<std::int64_t>& memberCloudSerialNumber() const { return memberCloudSerialNumber_; }
  // The member's record; null for the account holder.
  const std::shared_ptr<MemberUser>& member() const { return member_; }

 private:
  std::shared_ptr<MemberUser> member_;
  std::optional<std::string> memberRule_;
  std::optional<platform::Data> portraitImage_;
  std::optional<std::string> portraitImageURL_;
  std::optional<std::int64_t> memberCloudSerialNumber_;
};

// Empty without a user.
std::vector<MemberPickerRow> memberPickerRows(const std::shared_ptr<User>& user);

// {"CloudSerialNumber": the row's number}, as a tap on the row announces it.
platform::Value memberChoice(const MemberPickerRow& row);
