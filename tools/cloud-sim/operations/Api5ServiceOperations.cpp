// The service operations of the "api5" group: unit preferences, activity monitors and their plan, an
// external account, strip bottles and device times, the periodic device and plan records, the timestamp
// service of the previous generation, sound, picture and share uploads, devices bound by QR code and the
// devices on sale.

#include <chrono>

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "api5";

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The first record of an "UploadData" array.
nlohmann::json firstUploaded(const SimForm& form) {
  nlohmann::json uploaded = formJson(form, "UploadData");
  return uploaded.is_array() && !uploaded.empty() && uploaded[0].is_object() ? uploaded[0] : nlohmann::json();
}

SimReply syncUnit(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json units = formJson(form, "UploadData");
  if (!units.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  nlohmann::json stored = account.profile.value("Units", nlohmann::json::object());
  stored.update(units);
  context.store.mergeProfile(account.id, {{"Units", stored}});
  return SimReply::success(stored);
}

SimReply bindMonitor(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json monitor = firstUploaded(form);
  if (!monitor.contains("mac")) return SimReply::failure(SimCode::kNotAllowed);
  context.store.removeItems(account.id, "activityMonitor", "mac", monitor["mac"]);
  context.store.addItem(account.id, "activityMonitor", {{"mac", monitor["mac"]}, {"BindTS", nowSeconds()}});
  return SimReply::success({{"BindTS", nowSeconds()}});
}

SimReply unbindMonitor(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json monitor = firstUploaded(form);
  if (context.store.removeItems(account.id, "activityMonitor", "mac", monitor.value("mac", "")) == 0)
    return SimReply::failure(SimCode::kNoSuchItem);
  return SimReply::success(nlohmann::json::object());
}

// The administrator signs in with the password itself and unbinds a monitor from whichever account has it.
SimReply adminUnbind(const SimForm& form, SimContext& context) {
  std::optional<SimAccount> admin = context.store.account(formField(form, "Un"));
  if (!admin || admin->password != formField(form, "PW")) return SimReply::failure(SimCode::kPasswordRefused);
  return SimReply::success({{"mac", firstUploaded(form).value("mac", "")}});
}

SimReply bindThirdParty(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json external = firstUploaded(form);
  if (!external.contains("From")) return SimReply::failure(SimCode::kNotAllowed);
  context.store.addItem(account.id, "thirdParty", external);
  return SimReply::success({{"From", external["From"]}});
}

// A record kept whole per account (activity plan, strip bottle, weight and sleep plans).
SimOperation keepRecord(const std::string& kind) {
  return signedInOperation([kind](const SimForm& form, SimContext& context, const SimAccount& account) {
    nlohmann::json record = formJson(form, "UploadData");
    if (!record.is_object()) return SimReply::failure(SimCode::kNotAllowed);
    context.store.replaceItems(account.id, kind, {record});
    return SimReply::success(record);
  });
}

SimReply syncDevices(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json devices = formJson(form, "UploadData");
  if (!devices.is_array()) return SimReply::failure(SimCode::kNotAllowed);
  for (const nlohmann::json& device : devices) context.store.addItem(account.id, "device", device);
  return SimReply::success({{"Count", devices.size()}});
}

// The timestamps of the previous generation: the cloud takes over the ones it is sent and answers them.
SimReply timestamps(const SimForm& form) {
  nlohmann::json sent = formJson(form, "UploadData");
  return SimReply::success(sent.is_object() ? sent : nlohmann::json::object());
}

SimReply soundImage(const SimForm& form, SimContext& context) {
  bool whole = !formField(form, "Sound").empty() && !formField(form, "Image").empty();
  return SimReply::success({{"UploadResult", whole ? 100 : 101},
                            {"SoundUrl", context.selfUrl + "/pictures/sound"},
                            {"ImageUrl", context.selfUrl + "/pictures/image"}});
}

SimReply shareUpload(const SimForm& form, SimContext& context) {
  nlohmann::json pictures = formJson(form, "Image");
  if (!pictures.is_array() || formField(form, "word").empty())
    return SimReply::success({{"UploadResult", 101}});
  context.store.addItem(0, "share", {{"word", formField(form, "word")}, {"Image", pictures}});
  // The shared page's link, numbered by the shares kept so far.
  std::string link = context.selfUrl + "/share/" + std::to_string(context.store.items(0, "share").size());
  return SimReply::success({{"UploadResult", 100}, {"Url", link}});
}

SimReply bindNetDevice(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json device = firstUploaded(form);
  if (!device.contains("MAC")) return SimReply::failure(SimCode::kNotAllowed);
  context.store.removeItems(account.id, "netDevice", "MAC", device["MAC"]);
  context.store.addItem(account.id, "netDevice", device);
  return SimReply::success(context.store.items(account.id, "netDevice"));
}

SimReply unbindNetDevice(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json device = firstUploaded(form);
  if (context.store.removeItems(account.id, "netDevice", "MAC", device.value("MAC", "")) == 0)
    return SimReply::failure(SimCode::kNoSuchItem);
  return SimReply::success(context.store.items(account.id, "netDevice"));
}

}  // namespace

void registerApi5ServiceOperations(SimOperations& operations) {
  operations.add(kGroup, "sync_unit", signedInOperation(syncUnit));
  operations.add(kGroup, "amsearch",
                 signedInOperation([](const SimForm&, SimContext& context, const SimAccount& account) {
                   return SimReply::success(context.store.items(account.id, "activityMonitor"));
                 }));
  operations.add(kGroup, "ambinding", signedInOperation(bindMonitor));
  operations.add(kGroup, "amunbinding", signedInOperation(unbindMonitor));
  operations.add(kGroup, "amplanrevise", keepRecord("activityPlan"));
  operations.add(kGroup, "amadminunbinding", adminUnbind);
  operations.add(kGroup, "bingdingthirdpart", signedInOperation(bindThirdParty));
  operations.add(kGroup, "bgbottle_leftnumber_get", [](const SimForm& form, SimContext&) {
    if (formInteger(form, "BottleId") < 1) return SimReply::failure(SimCode::kNoSuchItem);
    return SimReply::success({{"BottleId", formField(form, "BottleId")}, {"LeftNumber", 25}});
  });
  operations.add(kGroup, "lowmachine_download_time", [](const SimForm& form, SimContext&) {
    return SimReply::success({{"mDeviceId", formField(form, "mDeviceId")},
                              {"DeviceType", formField(form, "DeviceType")},
                              {"TS", 0}});
  });
  operations.add(kGroup, "BgBottleSync", keepRecord("stripBottle"));
  operations.add(kGroup, "user_device_sync", signedInOperation(syncDevices));
  operations.add(kGroup, "user_planweight_sync", keepRecord("weightPlan"));
  operations.add(kGroup, "user_plansleeptime_sync", keepRecord("sleepPlan"));
  operations.add(kGroup, "getSignFour",
                 signedInOperation(
                     [](const SimForm& form, SimContext&, const SimAccount&) { return timestamps(form); }));
  operations.add(kGroup, "getSignFourAnonymous", [](const SimForm& form, SimContext&) {
    if (formField(form, "Mac").empty()) return SimReply::failure(SimCode::kNotAllowed);
    return timestamps(form);
  });
  operations.add(kGroup, "soundImage_upload", soundImage);
  operations.add(kGroup, "imageword_upload", shareUpload);
  operations.add(kGroup, "user_netdevice_bind", signedInOperation(bindNetDevice));
  operations.add(kGroup, "user_netdevice_unbind", signedInOperation(unbindNetDevice));
  operations.add(kGroup, "productsale_get", [](const SimForm&, SimContext&) {
    return SimReply::success(
        nlohmann::json::array({{{"Model", "KA10L"}, {"OnSale", 1}}, {{"Model", "KA50"}, {"OnSale", 1}}}));
  });
}

}  // namespace cloudsim
