#pragma once
// Who the current person is, from "CurrentUserKey" and "CurrentMemberUserID" as they stand at each call: the
// account holder, or one of the holder's family members.

#include <cstdint>
#include <memory>
#include <optional>

#include "store/model/MemberUser.h"
#include "store/model/User.h"

struct CurrentPerson {
  std::shared_ptr<User> user;          // the signed-in account holder; null when nobody is signed in
  bool isAccountHolder = true;         // "CurrentMemberUserID" is absent or the holder's own number
  std::shared_ptr<MemberUser> member;  // the chosen member, when one matches

  static CurrentPerson resolve();
  // The chosen member's cloud user number, else the holder's; nullopt when nobody is signed in.
  std::optional<std::int64_t> cloudUserNumber() const;
};
