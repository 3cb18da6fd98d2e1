/*
 * Keeps each account's measurement reminders as one flat list of "measureRemind" items, each
 * tagged with its monitor's "mDeviceId". answerMeasureReminders chooses the action from the item
 * name. write and remove rebuild the account's whole list through othersThan and store it back
 * with replaceItems, so other monitors' reminders pass through untouched. read picks out one
 * monitor's reminders and formats their times.
 */
#include "tools/cloud-sim/operations/MeasureReminders.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "tools/cloud-sim/SimRandom.h"

namespace cloudsim {

namespace {

constexpr char kKind[] = "measureRemind";
constexpr char kList[] = "MeasureRemind";
constexpr char kId[] = "RemindID";
constexpr char kDevice[] = "mDeviceId";
// Adding eight hours before gmtime_r makes the formatted fields read in cloud time. For example, 0
// seconds becomes "1970-01-01-08-00-00".
constexpr std::time_t kCloudOffsetSeconds = 8 * 3600;

std::string cloudTimeText(std::int64_t seconds) {
  std::time_t shifted = static_cast<std::time_t>(seconds) + kCloudOffsetSeconds;
  std::tm fields{};
  gmtime_r(&shifted, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &fields);
  return text;
}

// Keeps every reminder of another monitor, plus those of this monitor that `dropped` rejects.
std::vector<nlohmann::json> othersThan(SimContext& context, const SimAccount& account,
                                       const std::string& device,
                                       const std::function<bool(const nlohmann::json&)>& dropped) {
  std::vector<nlohmann::json> kept;
  for (const nlohmann::json& reminder : context.store.items(account.id, kKind))
    if (reminder[kDevice] != device || !dropped(reminder)) kept.push_back(reminder);
  return kept;
}

SimReply write(const nlohmann::json& list, const std::string& device, SimContext& context,
               const SimAccount& account) {
  if (!list.is_array()) return SimReply::failure(SimCode::kNotAllowed);
  // Every reminder of this monitor is dropped first, so "SetMeasureRemind" replaces that monitor's
  // list outright.
  std::vector<nlohmann::json> kept =
      othersThan(context, account, device, [](const nlohmann::json&) { return true; });
  for (nlohmann::json reminder : list) {
    // A non-object returns before replaceItems, so the stored list stays as it was.
    if (!reminder.is_object()) return SimReply::failure(SimCode::kNotAllowed);
    if (!reminder.contains(kId)) reminder[kId] = "R" + randomHex(4);
    reminder[kDevice] = device;
    kept.push_back(reminder);
  }
  context.store.replaceItems(account.id, kKind, kept);
  return SimReply::success();
}

SimReply remove(const nlohmann::json& list, const std::string& device, SimContext& context,
                const SimAccount& account) {
  std::vector<nlohmann::json> ids;
  // A list that is not an array yields no ids, so nothing is removed, yet the reply is still
  // success.
  if (list.is_array())
    for (const nlohmann::json& reminder : list)
      if (reminder.is_object() && reminder.contains(kId)) ids.push_back(reminder[kId]);
  context.store.replaceItems(account.id, kKind,
                             othersThan(context, account, device, [&](const nlohmann::json& r) {
                               // Ids are compared as JSON values, so the text "5" does not match
                               // the number 5.
                               return std::find(ids.begin(), ids.end(), r[kId]) != ids.end();
                             }));
  return SimReply::success();
}

SimReply read(const std::string& device, SimContext& context, const SimAccount& account) {
  nlohmann::json list = nlohmann::json::array();
  for (nlohmann::json reminder : context.store.items(account.id, kKind)) {
    if (reminder[kDevice] != device) continue;
    // The device tag is stripped from the answer, and "RemindTS" is rewritten only when it is an
    // integer.
    reminder.erase(kDevice);
    if (reminder.contains("RemindTS") && reminder["RemindTS"].is_number_integer())
      reminder["RemindTS"] = cloudTimeText(reminder["RemindTS"].get<std::int64_t>());
    list.push_back(reminder);
  }
  return SimReply::success({{kList, list}});
}

}  // namespace

std::optional<SimReply> answerMeasureReminders(const std::string& item, const SimForm& form,
                                               SimContext& context, const SimAccount& account) {
  std::string device = formField(form, kDevice);
  if (item == "getMeasureRemind") return read(device, context, account);
  if (item != "SetMeasureRemind" && item != "DeleteRemind") return std::nullopt;
  nlohmann::json upload = formJson(form, "UploadData");
  // With no list, write fails with kNotAllowed, while remove removes nothing and succeeds.
  nlohmann::json list = upload.is_object() && upload.contains(kList) ? upload[kList] : nlohmann::json();
  if (item == "SetMeasureRemind") return write(list, device, context, account);
  return remove(list, device, context, account);
}

}  // namespace cloudsim
