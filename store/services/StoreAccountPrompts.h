#pragma once
// What the store asks of the account prompts (`share` of NXPoPPasswordWrong): handling of a deleted account
// or a stale password. The account screens install their prompts with install().

#include <cstdint>
#include <string>

#include "platform/foundation/ServiceSlot.h"

class StoreAccountPrompts : public platform::ServiceSlot<StoreAccountPrompts> {
 public:
  virtual ~StoreAccountPrompts() = default;
  // "209": the account was deleted on the cloud; "204": a stale password when the numbers agree.
  virtual void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, std::int64_t appUserID,
                                                       std::int64_t userID) = 0;
};
