#pragma once
// The family member record of service operation 58 (`FamilyMembersInfoDic`): a member added (change type
// "1", sent by the account holder), changed ("2", sent in the member's own name) or removed ("3", sent by
// the account holder). Times are whole seconds since 1970 (profile_editor::wholeSeconds), 64 bits wide, and
// a birthday goes as an instant the cloud reads as that day (profile_editor::birthdaySeconds), so that every
// birthday the wheel offers comes back as picked; the removal's birthday, sex, weight and height are filler
// values the cloud expects, not the member's.

#include <cstdint>
#include <optional>

#include "platform/foundation/Value.h"

class MemberUser;

namespace family_record {

inline constexpr int kQueueNumber = 423;

// From the editor's form ("name", "sex", "birthday", "height", "weight"; an absent value is sent as the
// empty text) and the portrait's PNG data.
platform::Value addRecord(const platform::Value& form, const platform::Value& familyId,
                          const platform::Data& portrait, platform::Date now);

// From the form; a portrait chosen on the editor is sent with the time now, else none with the time of the
// member's stored portrait (0 without one).
platform::Value modifyRecord(const platform::Value& form, const MemberUser& member,
                             const platform::Value& familyId,
                             const std::optional<platform::Data>& newPortrait, platform::Date now);

// Nullopt without the family's number or the member's name or number: no incomplete removal is sent.
std::optional<platform::Value> deleteRecord(const MemberUser& member,
                                            const std::optional<std::int64_t>& familyId, platform::Date now);

}  // namespace family_record
