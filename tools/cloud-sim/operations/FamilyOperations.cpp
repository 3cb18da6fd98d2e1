/*
 * Handles the family download and a member's record for a signed-in account, always working on the
 * family found by familyOf and keyed by its createrId. profileOf turns the form into profile
 * fields. keptPortrait stores a portrait that was sent and gives back its address. changeProfile
 * writes both the person's profile and that person's entry in the family. The upload branches on
 * "changeType", and a value other than 1, 2 or 3, or a failed check, falls through to kNoSuchItem.
 */
#include "tools/cloud-sim/operations/FamilyOperations.h"

#include <cstdlib>

namespace cloudsim {
namespace {

// The profile a member's record carries, in the keys of the cloud's profile record; a portrait sent with it
// is kept and named by its address.
nlohmann::json profileOf(const SimForm& form) {
  // Fields missing from the form still appear, as whatever formField and formInteger return for an
  // absent field.
  nlohmann::json profile = {{"Name", formField(form, "memberRule")},
                            {"Gender", formInteger(form, "gender")},
                            {"Birthday", formInteger(form, "birthday")},
                            {"LogoTS", formInteger(form, "logoTS")}};
  // Height and weight are set only when sent, and strtod reads their leading number, so "172.5"
  // gives 172.5 and text that is not a number gives 0.
  for (auto [key, field] : {std::pair{"height", "Height"}, {"weight", "Weight"}})
    if (!formField(form, key).empty()) profile[field] = std::strtod(formField(form, key).c_str(), nullptr);
  return profile;
}

// The address of the record's portrait, kept for `person`; empty when the record carries none.
std::string keptPortrait(const SimForm& form, SimContext& context, std::int64_t person) {
  std::string portrait = formField(form, "logoData");
  if (portrait.empty()) return {};
  // The address joins the service's own URL, "/pictures/" and the name that keepPortrait returns
  // for this person.
  return context.selfUrl + "/pictures/" + context.store.keepPortrait(person, portrait);
}

// The member's (or the caller's own) profile and the family's entry of it follow the record.
void changeProfile(const SimForm& form, SimContext& context, const SimFamily& family, std::int64_t person) {
  nlohmann::json profile = profileOf(form);
  std::string portrait = keptPortrait(form, context, person);
  // "Logo" is added only when a portrait came, so a record without one merges no logo field.
  if (!portrait.empty()) profile["Logo"] = {{"Data", portrait}, {"TS", formInteger(form, "logoTS")}};
  context.store.mergeProfile(person, profile);
  context.store.changeFamilyMember(family.createrId, person, [&](nlohmann::json& entry) {
    // The entry's role and nickname both take the "memberRule" text.
    entry["mberRule"] = entry["nickName"] = formField(form, "memberRule");
    if (!portrait.empty()) entry["headImgUrl"] = portrait;
  });
}

}  // namespace

SimReply familyAndMembersDownload(const SimForm&, SimContext& context, const SimAccount& account) {
  SimFamily family = context.store.familyOf(account.id);
  nlohmann::json members = nlohmann::json::array();
  std::vector<nlohmann::json> entries = context.store.items(family.createrId, "member");
  // The creator's own "self" entry leads only when the family has at least one member, so an empty
  // family answers an empty "mbData". A creator with no account gets an empty name.
  if (!entries.empty()) {
    std::string creator = context.store.account(family.createrId).value_or(SimAccount{}).name;
    members.push_back(
        {{"mberId", family.createrId}, {"nickName", creator}, {"memberGUID", creator}, {"mberRule", "self"}});
  }
  for (const nlohmann::json& entry : entries) members.push_back(entry);
  return SimReply::success({{"createrId", family.createrId}, {"fId", family.fId}, {"mbData", members}});
}

SimReply familyMemberUpload(const SimForm& form, SimContext& context, const SimAccount& account) {
  const std::string change = formField(form, "changeType");
  const SimFamily family = context.store.familyOf(account.id);
  const std::int64_t member = formInteger(form, "memberUId");
  if (change == "1") {
    nlohmann::json entry =
        context.store.addFamilyMember(family.createrId, formField(form, "memberRule"), profileOf(form));
    // The portrait is kept only after the member is added, because it is stored under the new
    // member's number.
    std::int64_t added = entry["mberId"].get<std::int64_t>();
    std::string portrait = keptPortrait(form, context, added);
    if (!portrait.empty()) {
      context.store.mergeProfile(added,
                                 {{"Logo", {{"Data", portrait}, {"TS", formInteger(form, "logoTS")}}}});
      context.store.changeFamilyMember(family.createrId, added,
                                       [&](nlohmann::json& kept) { kept["headImgUrl"] = portrait; });
      // The returned copy is updated as well, so the reply carries the same address that the
      // stored entry now holds.
      entry["headImgUrl"] = portrait;
    }
    return SimReply::success(entry);
  }
  // A change is allowed on the caller's own number or on a member of the caller's family, and on
  // no one else.
  if (change == "2" && (member == account.id || context.store.isFamilyMember(family.createrId, member))) {
    changeProfile(form, context, family, member);
    return SimReply::success({{"mberId", member}, {"nickName", formField(form, "memberRule")}});
  }
  // Removal answers success only when the store reports that it removed the member.
  if (change == "3" && context.store.removeFamilyMember(family.createrId, member))
    return SimReply::success({{"mberId", member}});
  return SimReply::failure(SimCode::kNoSuchItem);
}

}  // namespace cloudsim
