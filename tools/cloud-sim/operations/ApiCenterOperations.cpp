// The operations of the "apicenter" group, which no account signs: feedback by mail, the update check and
// the host list.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "apicenter";

SimReply feedback(const SimForm& form, SimContext& context) {
  nlohmann::json mail = formJson(form, "UploadData");
  if (!mail.is_object() || mail.value("MailContent", "").empty())
    return SimReply::failure(SimCode::kNotAllowed);
  context.store.addItem(0, "feedback", mail);
  return SimReply::success(nlohmann::json::object());
}

}  // namespace

void registerApiCenterOperations(SimOperations& operations) {
  operations.add(kGroup, "user_feedback", feedback);
  // 0 nothing to offer, 1 an update offered, 2 an update required.
  operations.add(kGroup, "ForceUpdate", [](const SimForm&, SimContext& context) {
    return SimReply::success(context.appStore.updateKind());
  });
  operations.add(kGroup, "ServiceHostListByCountry_get", [](const SimForm&, SimContext& context) {
    return SimReply::success(
        {{"HostList", nlohmann::json::array({{{"HostType", 2}, {"HostUrl", context.selfUrl}},
                                             {{"HostType", 1}, {"HostUrl", context.selfUrl}}})}});
  });
}

}  // namespace cloudsim
