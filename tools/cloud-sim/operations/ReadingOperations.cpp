// The blood-pressure readings of the "api5" group. An upload comes from an account (a family member signs
// in with the member's own token) or from a guest phone that proves its application identifier; the cloud
// keeps the last change of each reading per owner. A download hands an owner's changes after a time stamp
// page by page; the family download does so for each member of the caller's family it asks for.

#include <algorithm>
#include <charconv>

#include "tools/cloud-sim/SimDigest.h"
#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "api5";
constexpr std::int64_t kDefaultPageSize = 50;
constexpr std::int64_t kLargestPageSize = 1000;

// A whole number sent as a JSON number or as text of digits; 0 for anything else.
std::int64_t wholeNumber(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_string()) return 0;
  const std::string& text = value.get_ref<const std::string&>();
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

int pageSizeOf(std::int64_t asked) {
  return static_cast<int>(
      std::clamp(asked > 0 ? asked : kDefaultPageSize, std::int64_t{1}, kLargestPageSize));
}

// A guest phone signs its upload with the digest of its application identifier and the time it names.
std::optional<std::string> guestOwner(const SimForm& form) {
  std::string appGuid = formField(form, "AppGuid"), seconds = formField(form, "TS");
  if (appGuid.empty() || seconds.empty() || formField(form, "Verify") != md5Hex(appGuid + seconds))
    return std::nullopt;
  return "guest-" + appGuid;
}

// The records of an upload: a JSON array of objects, each naming its reading and a change type 1 to 3.
std::optional<std::vector<nlohmann::json>> uploadedRecords(const SimForm& form) {
  nlohmann::json records = formJson(form, "UploadData");
  if (!records.is_array() || records.empty()) return std::nullopt;
  for (const nlohmann::json& record : records) {
    if (!record.is_object() || !record.contains("PhoneDataID") || !record["PhoneDataID"].is_string() ||
        record["PhoneDataID"].get_ref<const std::string&>().empty())
      return std::nullopt;
    std::int64_t change = wholeNumber(record.value("ChangeType", nlohmann::json()));
    if (change < 1 || change > 3) return std::nullopt;
  }
  return records.get<std::vector<nlohmann::json>>();
}

SimReply upload(const SimForm& form, SimContext& context) {
  nlohmann::json ownerId;
  std::string owner;
  if (form.contains("Un")) {
    SimCaller caller = callerOf(form, context);
    if (!caller.account) return caller.refusal;
    ownerId = caller.account->id;
    owner = std::to_string(caller.account->id);
  } else if (std::optional<std::string> guest = guestOwner(form)) {
    ownerId = owner = *guest;
  } else {
    return SimReply::failure(SimCode::kTokenRefused);
  }
  std::optional<std::vector<nlohmann::json>> records = uploadedRecords(form);
  auto refused = [&](const nlohmann::json& record) {
    return context.store.isRefusedReading(record["PhoneDataID"].get<std::string>());
  };
  if (!records || std::any_of(records->begin(), records->end(), refused))
    return {SimCode::kRecordsRefused, 2, nullptr, nlohmann::json::object()};
  context.store.saveReadings(owner, *records);
  if (context.log)
    context.log("stored " + std::to_string(records->size()) + " reading change(s) of owner " + owner);
  return SimReply::success({{"OwnerId", ownerId}});
}

SimReply download(const SimForm& form, SimContext& context, const SimAccount& account) {
  SimReadingPage page = context.store.readingsChangedAfter(
      std::to_string(account.id), formInteger(form, "TS"), pageSizeOf(formInteger(form, "PageSize")));
  SimReply reply = SimReply::success(
      {{"OwnerId", account.id}, {"LeftNumber", page.left}, {"Data", std::move(page.records)}});
  reply.besides["TS"] = page.lastStamp;
  return reply;
}

// Each entry asked for ({"OwnerId", "PageSize", "TS"}) gives a page of that member's changes; an entry for
// anyone outside the caller's family gives nothing.
SimReply familyDownload(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json wanted = formJson(form, "TargetUsers");
  nlohmann::json pages = nlohmann::json::array();
  for (const nlohmann::json& entry : wanted.is_array() ? wanted : nlohmann::json::array()) {
    if (!entry.is_object()) continue;
    std::int64_t member = wholeNumber(entry.value("OwnerId", nlohmann::json()));
    if (member <= 0 || (member != account.id && !context.store.isFamilyMember(account.id, member))) continue;
    SimReadingPage page = context.store.readingsChangedAfter(
        std::to_string(member), wholeNumber(entry.value("TS", nlohmann::json())),
        pageSizeOf(wholeNumber(entry.value("PageSize", nlohmann::json()))));
    pages.push_back({{"OwnerId", std::to_string(member)},
                     {"Data", std::move(page.records)},
                     {"TS", page.lastStamp},
                     {"LeftNumber", page.left}});
  }
  return SimReply::success({{"OwnerId", account.id}, {"BpFamilyData", std::move(pages)}});
}

}  // namespace

void registerReadingOperations(SimOperations& operations) {
  operations.add(kGroup, "bp_upload", upload);
  operations.add(kGroup, "bp_download", signedInOperation(download));
  operations.add(kGroup, "bpfamily_download", signedInOperation(familyDownload));
}

}  // namespace cloudsim
