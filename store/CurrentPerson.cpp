/*
 * Resolves the current person from the defaults on each call: the signed-in holder by default,
 * otherwise the family member whose cloud number matches "CurrentMemberUserID".
 */
#include "store/CurrentPerson.h"

#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"

CurrentPerson CurrentPerson::resolve() {
  CurrentPerson person;
  person.user = NXUserDatabaseControllerYQ::getCurrentUser();
  if (!person.user) return person;
  platform::Value chosen = platform::UserDefaults::standard().object("CurrentMemberUserID");
  if (chosen.isNull()) return person;
  auto holderNumber = person.user->cloudSerialNumber();
  if (holderNumber && chosen.stringValue() == std::to_string(*holderNumber)) return person;
  // From here on the holder is not the current person, even when no member matches and member
  // stays null.
  person.isAccountHolder = false;
  std::int64_t wanted = chosen.integerValue();
  for (auto& member : person.user->memberUser()) {
    if (member->memberCloudSerialNumber() == wanted) {
      person.member = member;
      break;
    }
  }
  return person;
}

std::optional<std::int64_t> CurrentPerson::cloudUserNumber() const {
  if (member) return member->memberCloudSerialNumber();
  return user ? user->cloudSerialNumber() : std::nullopt;
}
