// The family-doctor services of the "UserRelationshipAPI" group (the account's doctors, science articles,
// patient cases in pages, doctor requests) and the trade sums of the "UserTradeAPI" group.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kRelationshipGroup = "UserRelationshipAPI";

SimReply doctors(const SimForm&, SimContext& context, const SimAccount& account) {
  return SimReply::success(context.store.items(account.id, "doctor"));
}

// Articles are kept under owner 0, so every account receives the same list, and the sent "PID" is
// echoed back.
SimReply science(const SimForm& form, SimContext& context, const SimAccount&) {
  return SimReply::success(
      {{"PID", formField(form, "PID")}, {"Articles", context.store.items(0, "science")}});
}

// pageAfter gets the account's patient cases with the sent "TS" and "PageSize". Its stamp goes
// into besides, next to the reply data rather than inside it.
SimReply patientCases(const SimForm& form, SimContext& context, const SimAccount& account) {
  SimPage page = pageAfter(context.store.items(account.id, "patientcase"), formInteger(form, "TS"),
                           formInteger(form, "PageSize"));
  SimReply reply =
      SimReply::success({{"LeftNumber", page.left}, {"OwnerId", account.id}, {"Data", page.data}});
  reply.besides["TS"] = page.ts;
  return reply;
}

SimReply doctorRequests(const SimForm&, SimContext& context, const SimAccount& account) {
  return SimReply::success({{"Data", context.store.items(account.id, "doctorRequest")}});
}

SimReply sums(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json uploaded = formJson(form, "UploadData");
  // Only a JSON array is accepted. Each element becomes its own "sum" item, and an empty array
  // stores nothing but still succeeds.
  if (!uploaded.is_array()) return SimReply::failure(SimCode::kNotAllowed);
  for (const nlohmann::json& sum : uploaded) context.store.addItem(account.id, "sum", sum);
  return SimReply::success(nlohmann::json::object());
}

}  // namespace

void registerDoctorOperations(SimOperations& operations) {
  operations.add(kRelationshipGroup, "doctor_download", signedInOperation(doctors));
  operations.add(kRelationshipGroup, "science_download", signedInOperation(science));
  operations.add(kRelationshipGroup, "patientcase_download", signedInOperation(patientCases));
  operations.add(kRelationshipGroup, "doctorRequest_download", signedInOperation(doctorRequests));
  operations.add("UserTradeAPI", "sum_upload", signedInOperation(sums));
}

}  // namespace cloudsim
