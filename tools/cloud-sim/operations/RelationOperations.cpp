// The care relations of the "ahaccapiv2" group: one account asks to share its data with, or follow, another.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

// The group under which both operations below are registered.
constexpr const char* kGroup = "ahaccapiv2";

// Records a request from the signed-in account to the account named by "AccepterUn". The accepter
// must exist, and the requester may hold only one relation with it, so a repeat fails with
// kRelationExists instead of adding a second record.
SimReply requestCare(const SimForm& form, SimContext& context, const SimAccount& account) {
  std::string accepter = formField(form, "AccepterUn");
  if (!context.store.account(accepter)) return SimReply::failure(SimCode::kNoSuchAccepter);
  for (const nlohmann::json& relation : context.store.items(account.id, "relation"))
    if (relation.value("AccepterUn", "") == accepter) return SimReply::failure(SimCode::kRelationExists);
  // An empty item means that part was not asked for. The reply reports 3 for an empty item and 1
  // for any non-empty one.
  std::string share = formField(form, "ShareDataItem"), follow = formField(form, "FollowDataItem");
  context.store.addItem(account.id, "relation",
                        {{"AccepterUn", accepter},
                         {"ShareDataItem", share},
                         {"FollowDataItem", follow},
                         {"Note", formField(form, "Note")},
                         {"TS", formInteger(form, "TS")}});
  // 1 asked and granted, 3 not asked.
  return SimReply::success(
      {{"ShareResult", share.empty() ? 3 : 1}, {"FollowResult", follow.empty() ? 3 : 1}});
}

SimReply removeCare(const SimForm& form, SimContext& context, const SimAccount& account) {
  // Removes every relation this account holds with that accepter. Finding none is the only
  // failure.
  if (context.store.removeItems(account.id, "relation", "AccepterUn", formField(form, "AccepterUn")) == 0)
    return SimReply::failure(SimCode::kNoSuchRelation);
  return SimReply::success(1);
}

}  // namespace

void registerRelationOperations(SimOperations& operations) {
  operations.add(kGroup, "relation_set", signedInOperation(requestCare));
  operations.add(kGroup, "relation_remove", signedInOperation(removeCare));
}

}  // namespace cloudsim
