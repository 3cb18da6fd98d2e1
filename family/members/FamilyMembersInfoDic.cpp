/*
 * Builds the dictionaries of the family member record for adding, changing and removing a member.
 * Each of the three carries the same eleven keys ("changeType", "fId", "memberRule", "memberUId",
 * "logoData", "logoTS", "birthday", "gender", "weight", "height", "ts"); only the change type and
 * the way each value is filled tell them apart. Adding and changing read the editor's form through
 * sent and the family id through familyNumber, which turn missing or null values into empty text.
 * Removing takes its identity from the stored member and fixed fillers.
 */
#include "family/members/FamilyMembersInfoDic.h"

#include "User/edit/ProfileEditorValues.h"
#include "store/model/MemberUser.h"

namespace family_record {
namespace {

using platform::Value;
using profile_editor::birthdaySeconds;
using profile_editor::wholeSeconds;

// The change types go as text, not as numbers.
constexpr char kAdd[] = "1";
constexpr char kModify[] = "2";
constexpr char kDelete[] = "3";

// The delete's filler values.
constexpr int kFillerGender = 1;
constexpr int kFillerWeight = 150;
constexpr int kFillerHeight = 140;

// The form's value, or the empty text for an absent one.
Value sent(const Value& form, const char* key) {
  // A key that is present but null counts as absent, so both cases send "" and never null.
  const Value* value = form.find(key);
  return value && !value->isNull() ? *value : Value("");
}

// A null family id becomes ""; any other value is passed through unchanged, whatever its type.
Value familyNumber(const Value& familyId) {
  return familyId.isNull() ? Value("") : familyId;
}

}  // namespace

// A new member goes with number 0. "logoTS" and "ts" are both taken from the same `now`, so they
// always hold equal seconds.
Value addRecord(const Value& form, const Value& familyId, const platform::Data& portrait,
                platform::Date now) {
  const Value& birthday = form["birthday"];
  return Value::makeDictionary(
      {{"changeType", kAdd},
       {"fId", familyNumber(familyId)},
       {"memberRule", sent(form, "name")},
       {"memberUId", 0},
       {"logoData", portrait},
       {"logoTS", wholeSeconds(now)},
       {"birthday", birthday.isDate() ? Value(birthdaySeconds(birthday.date())) : Value("")},
       {"gender", sent(form, "sex")},
       {"weight", sent(form, "weight")},
       {"height", sent(form, "height")},
       {"ts", wholeSeconds(now)}});
}

Value modifyRecord(const Value& form, const MemberUser& member, const Value& familyId,
                   const std::optional<platform::Data>& newPortrait, platform::Date now) {
  // An absent birthday goes as 0 here, but as "" in addRecord.
  const Value& birthday = form["birthday"];
  // "logoTS" picks the first of three cases: a new portrait gives now's seconds; otherwise the
  // stored portrait's time is used; without either the value is 0.
  std::optional<platform::Date> storedPortraitTime = member.portraitImageTS();
  return Value::makeDictionary({{"changeType", kModify},
                                {"fId", familyNumber(familyId)},
                                {"memberRule", sent(form, "name")},
                                {"memberUId", member.memberCloudSerialNumber().value_or(0)},
                                {"logoData", newPortrait ? Value(*newPortrait) : Value("")},
                                {"logoTS", newPortrait          ? wholeSeconds(now)
                                           : storedPortraitTime ? wholeSeconds(*storedPortraitTime)
                                                                : 0},
                                {"birthday", birthday.isDate() ? birthdaySeconds(birthday.date()) : 0},
                                {"gender", sent(form, "sex")},
                                {"weight", sent(form, "weight")},
                                {"height", sent(form, "height")},
                                {"ts", wholeSeconds(now)}});
}

// The family id arrives here as a plain integer, not as a form Value. The filler "birthday" is
// now's seconds, the same as "ts".
std::optional<Value> deleteRecord(const MemberUser& member, const std::optional<std::int64_t>& familyId,
                                  platform::Date now) {
  std::optional<std::string> name = member.memberRule();
  std::optional<std::int64_t> number = member.memberCloudSerialNumber();
  // Any one of the three being missing gives no record at all, never a partial one.
  if (!familyId || !name || !number) return std::nullopt;
  return Value::makeDictionary({{"changeType", kDelete},
                                {"fId", *familyId},
                                {"memberRule", *name},
                                {"memberUId", *number},
                                {"logoData", ""},
                                {"logoTS", 0},
                                {"birthday", wholeSeconds(now)},
                                {"gender", kFillerGender},
                                {"weight", kFillerWeight},
                                {"height", kFillerHeight},
                                {"ts", wholeSeconds(now)}});
}

}  // namespace family_record
