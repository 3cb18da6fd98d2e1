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
  operations.add(kGroup, "ForceUpdate", [](const SimForm&, SimContext& context) {
    return SimReply::success({{"Version", "1.0"}, {"ForceUpdate", 0}, {"Url", context.selfUrl + "/app"}});
  });
  operations.add(kGroup, "ServiceHostListByCountry_get", [](const SimForm&, SimContext& context) {
    return SimReply::success(
        {{"HostList", nlohmann::json::array({{{"HostType", 2}, {"HostUrl", context.selfUrl}},
                                             {{"HostType", 1}, {"HostUrl", context.selfUrl}}})}});
  });
}

}  // namespace cloudsim
