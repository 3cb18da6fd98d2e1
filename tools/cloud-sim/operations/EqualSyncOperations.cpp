// The equal-sync uploads of the "api5" group: device rows (strip-bottle counts and device set times) sent in
// batches without an account. Each accepted row is kept and answered back.

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

SimOperation acceptRows(std::string kind) {
  return [kind](const SimForm& form, SimContext& context) {
    nlohmann::json rows = formJson(form, "UploadData");
    if (!rows.is_array() || rows.empty()) return SimReply::failure(SimCode::kNotAllowed);
    for (const nlohmann::json& row : rows) context.store.addItem(0, kind, row);
    return SimReply::success(rows);
  };
}

}  // namespace

void registerEqualSyncOperations(SimOperations& operations) {
  for (const char* word : {"BgBottle_leftnumber_sync", "lowmachine_upload_time", "setBgBottleLeftNumber"})
    operations.add("api5", word, acceptRows(word));
}

}  // namespace cloudsim
