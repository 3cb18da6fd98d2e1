// The family-doctor services of the "UserRelationshipAPI" group (the account's doctors, science articles,
// patient cases in pages, doctor requests) and the trade sums of the "UserTradeAPI" group.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kRelationshipGroup = "UserRelationshipAPI";

SimReply doctors(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  std::vector<nlohmann::json> found = context.store.items(caller.account->id, "doctor");
  return SimReply::success(found);
}

SimReply science(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  return SimReply::success(
      {{"PID", formField(form, "PID")}, {"Articles", context.store.items(0, "science")}});
}

SimReply patientCases(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  SimPage page = pageAfter(context.store.items(caller.account->id, "patientcase"), formInteger(form, "TS"),
                           formInteger(form, "PageSize"));
  SimReply reply =
      SimReply::success({{"LeftNumber", page.left}, {"OwnerId", caller.account->id}, {"Data", page.data}});
  reply.besides["TS"] = page.ts;
  return reply;
}

SimReply doctorRequests(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  return SimReply::success({{"Data", context.store.items(caller.account->id, "doctorRequest")}});
}

SimReply sums(const SimForm& form, SimContext& context) {
  SimCaller caller = callerOf(form, context);
  if (!caller.account) return caller.refusal;
  nlohmann::json uploaded = formJson(form, "UploadData");
  if (!uploaded.is_array()) return SimReply::failure(SimCode::kNotAllowed);
  for (const nlohmann::json& sum : uploaded) context.store.addItem(caller.account->id, "sum", sum);
  return SimReply::success(nlohmann::json::object());
}

}  // namespace

void registerDoctorOperations(SimOperations& operations) {
  operations.add(kRelationshipGroup, "doctor_download", doctors);
  operations.add(kRelationshipGroup, "science_download", science);
  operations.add(kRelationshipGroup, "patientcase_download", patientCases);
  operations.add(kRelationshipGroup, "doctorRequest_download", doctorRequests);
  operations.add("UserTradeAPI", "sum_upload", sums);
}

}  // namespace cloudsim
