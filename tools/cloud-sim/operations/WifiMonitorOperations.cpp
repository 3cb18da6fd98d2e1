// The Wi-Fi monitor's operations: its configuration items, readings, binding and unbinding under the
// "Ka50Api" group, and its user group under "userauthapi".

#include "tools/cloud-sim/SimOperations.h"
#include "tools/cloud-sim/operations/MeasureReminders.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "Ka50Api";

// "getKey" reads what "SetKey" wrote; the battery is measured, not written; measurement reminders are kept as
// reminders (MeasureReminders.h).
SimReply readConfiguration(const SimForm& form, SimContext& context, const SimAccount& account) {
  // Measurement-reminder items are answered first by answerMeasureReminders. The generic lookup
  // runs only when it gives no reply.
  std::string item = formField(form, "OperateFlag"), device = formField(form, "mDeviceId");
  if (auto reminders = answerMeasureReminders(item, form, context, account)) return *reminders;
  if (item == "getBattery")
    return SimReply::success({{"mDeviceId", device}, {"OperateFlag", item}, {"Value", 80}});
  // Items not starting with "get" are refused. The rest read what was written under the same name
  // with "Set" in place of "get" (so "getVolume" reads "SetVolume"), for the same "mDeviceId"
  // only.
  if (item.rfind("get", 0) != 0) return SimReply::failure(SimCode::kNotAllowed);
  std::string written = "Set" + item.substr(3);
  for (const nlohmann::json& entry : context.store.items(account.id, "deviceConfig"))
    if (entry["mDeviceId"] == device && entry["OperateFlag"] == written)
      return SimReply::success({{"mDeviceId", device}, {"OperateFlag", item}, {"Value", entry["Value"]}});
  // If nothing has been written yet for that device and item, the result is kNoSuchItem.
  return SimReply::failure(SimCode::kNoSuchItem);
}

SimReply writeConfiguration(const SimForm& form, SimContext& context, const SimAccount& account) {
  std::string item = formField(form, "OperateFlag"), device = formField(form, "mDeviceId");
  if (auto reminders = answerMeasureReminders(item, form, context, account)) return *reminders;
  nlohmann::json value = formJson(form, "UploadData");
  // Only "Set" items are written. The value may be any JSON and is stored as parsed.
  if (item.rfind("Set", 0) != 0) return SimReply::failure(SimCode::kNotAllowed);
  // Rebuilds the list without the old entry for this device and item, then appends the new one. A
  // repeated write therefore replaces the entry rather than adding one, and the latest write moves
  // to the end.
  std::vector<nlohmann::json> kept;
  for (const nlohmann::json& entry : context.store.items(account.id, "deviceConfig"))
    if (entry["mDeviceId"] != device || entry["OperateFlag"] != item) kept.push_back(entry);
  kept.push_back({{"mDeviceId", device}, {"OperateFlag", item}, {"Value", value}});
  context.store.replaceItems(account.id, "deviceConfig", kept);
  return SimReply::success();
}

SimReply userGroup(const SimForm& form, SimContext&, const SimAccount&) {
  // Checks and echoes only; nothing is stored. The group must be "0" or "1" and the device type
  // "ka50".
  std::string group = formField(form, "OperateFlag");
  if (formField(form, "DeviceType") != "ka50" || (group != "0" && group != "1"))
    return SimReply::failure(SimCode::kNotAllowed);
  return SimReply::success({{"mdeviceid", formField(form, "mdeviceid")}, {"Group", group}});
}

SimReply bind(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json records = formJson(form, "UploadData");
  if (!records.is_array() || records.empty()) return SimReply::failure(SimCode::kNotAllowed);
  // Each record first removes any bound record with the same "MAC", so binding a device again
  // replaces its record. The reply is the whole bound list after all records are added.
  for (const nlohmann::json& record : records) {
    context.store.removeItems(account.id, "ka50", "MAC", record.value("MAC", ""));
    context.store.addItem(account.id, "ka50", record);
  }
  return SimReply::success(context.store.items(account.id, "ka50"));
}

SimReply unbind(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json records = formJson(form, "UploadData");
  // Unlike bind, an empty array is accepted and removes nothing. The reply is the list that
  // remains.
  if (!records.is_array()) return SimReply::failure(SimCode::kNotAllowed);
  for (const nlohmann::json& record : records)
    context.store.removeItems(account.id, "ka50", "MAC", record.value("MAC", ""));
  return SimReply::success(context.store.items(account.id, "ka50"));
}

// Readings measured at or before "TS", the page of "PageSize" from the 1-based "Position".
SimReply readings(const SimForm& form, SimContext& context, const SimAccount& account) {
  // Paging is clamped: a PageSize below 1 counts as 1, and a Position below 1 counts as 1.
  std::int64_t until = formInteger(form, "TS"),
               size = std::max<std::int64_t>(formInteger(form, "PageSize"), 1);
  std::int64_t skip = std::max<std::int64_t>(formInteger(form, "Position"), 1) - 1;
  nlohmann::json page = nlohmann::json::array();
  std::int64_t matching = 0;
  // Walks the readings in stored order, counting each one at or before "TS" and keeping those
  // whose count falls in the page. For example, with 10 matching, Position 3 and PageSize 4,
  // matches 3 to 6 are kept and LeftNumber is 10-2-4 = 4.
  for (const nlohmann::json& reading : context.store.items(account.id, "ka50Reading")) {
    // A reading without "TS" counts as time 0.
    if (reading.value("TS", 0LL) > until) continue;
    if (matching >= skip && matching < skip + size) page.push_back(reading);
    ++matching;
  }
  return SimReply::success(
      {{"Data", page}, {"LeftNumber", std::max<std::int64_t>(matching - skip - size, 0)}});
}

SimReply changeReading(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json change = formJson(form, "UploadData");
  bool found = context.store.changeItem(account.id, "ka50Reading", "BPDataID", formField(form, "BPDataID"),
                                        [&](nlohmann::json& reading) {
                                          // An object upload overwrites or adds to the reading's
                                          // keys, and a non-object upload changes nothing. In both
                                          // cases "TS" is set from the form.
                                          if (change.is_object()) reading.update(change);
                                          reading["TS"] = formInteger(form, "TS");
                                        });
  if (!found) return SimReply::failure(SimCode::kNoSuchItem);
  return SimReply::success({{"BPDataID", formField(form, "BPDataID")}});
}

}  // namespace

void registerWifiMonitorOperations(SimOperations& operations) {
  operations.add(kGroup, "setDeviceConfig", signedInOperation(writeConfiguration));
  operations.add(kGroup, "getDeviceConfig", signedInOperation(readConfiguration));
  operations.add("userauthapi", "SetUserGroup", signedInOperation(userGroup));
  operations.add(kGroup, "KA50_Bind", signedInOperation(bind));
  operations.add(kGroup, "KA50Data_DownLoad", signedInOperation(readings));
  operations.add(kGroup, "KA50Data_Update", signedInOperation(changeReading));
  operations.add(kGroup, "KA50_UnBind", signedInOperation(unbind));
}

}  // namespace cloudsim
