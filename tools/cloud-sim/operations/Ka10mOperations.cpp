// The operations of the "ka10mapi" group the application itself calls: push records, articles, the family
// doctor's binding code and warning, the interpretation of a reading, feedback issues, device information,
// guide settings, the family and its members, the blood-pressure age, running activities, push messages and
// page-stay times.

#include <cstdlib>

#include "tools/cloud-sim/SimOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "ka10mapi";

const std::vector<nlohmann::json>& articles() {
  static const std::vector<nlohmann::json> list = {
      {{"PaperKey", 17}, {"NewsType", 1}, {"TS", 1434300000}, {"Title", "高血压的早期信号"}},
      {{"PaperKey", 18}, {"NewsType", 1}, {"TS", 1434310000}, {"Title", "正确测量血压的方法"}},
      {{"PaperKey", 19}, {"NewsType", 2}, {"TS", 1434320000}, {"Title", "家庭医生服务"}}};
  return list;
}

// Keeps the JSON object sent under `key` as a record of `kind`; refuses anything else.
SimOperation keep(const char* key, const char* kind, bool answerOne) {
  return signedInOperation(
      [key, kind, answerOne](const SimForm& form, SimContext& context, const SimAccount& account) {
        nlohmann::json sent = formJson(form, key);
        if (!sent.is_object() && !sent.is_array()) return SimReply::failure(SimCode::kNotAllowed);
        context.store.addItem(account.id, kind, sent);
        return answerOne ? SimReply::success(1) : SimReply::success();
      });
}

SimReply newsBatch(const SimForm& form, SimContext&, const SimAccount&) {
  nlohmann::json keys = formJson(form, "NewsKeys");
  if (!keys.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  long long after = keys.value("BeginTS", 0LL), type = keys.value("NewsType", 0LL);
  nlohmann::json found = nlohmann::json::array();
  for (const nlohmann::json& article : articles())
    if (article["TS"].get<long long>() > after && (type == 0 || article["NewsType"] == type))
      found.push_back(article);
  if (found.empty()) return SimReply::failure(SimCode::kNothingFound);
  return SimReply::success(found);
}

SimReply newspaper(const SimForm& form, SimContext&, const SimAccount&) {
  for (const nlohmann::json& article : articles())
    if (article["PaperKey"] == formInteger(form, "PaperKey")) return SimReply::success(article);
  return SimReply::failure(SimCode::kNothingFound);
}

// A doctor is told of a reading of level 1 or 2 (the most severe).
SimReply warning(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json reading = formJson(form, "Data");
  if (!reading.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  context.store.addItem(account.id, "warning", reading);
  long long level =
      reading.contains("Level") && reading["Level"].is_number() ? reading["Level"].get<long long>() : 6;
  return SimReply::success({{"Warning", level <= 2 ? 1 : 0}, {"DoctorPhone", "4008001234"}});
}

SimReply interpretation(const SimForm& form, SimContext&, const SimAccount&) {
  nlohmann::json keys = formJson(form, "Interpretationkeys");
  if (!keys.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  std::string level = keys.contains("who") ? keys["who"].dump() : "";
  return SimReply::success(
      {{"phoneDataId", keys.value("phoneDataId", "")}, {"Interpretation", "WHO " + level}});
}

SimReply family(const SimForm&, SimContext& context, const SimAccount& account) {
  std::vector<nlohmann::json> families = context.store.items(account.id, "family");
  if (families.empty())
    return SimReply::success({{"createrId", account.id}, {"fId", ""}, {"mbData", nlohmann::json::array()}});
  nlohmann::json members = nlohmann::json::array({{{"mberId", account.id},
                                                   {"nickName", account.name},
                                                   {"memberGUID", account.name},
                                                   {"mberRule", "self"}}});
  for (const nlohmann::json& member : context.store.items(account.id, "member")) members.push_back(member);
  return SimReply::success({{"createrId", account.id}, {"fId", families[0]["fId"]}, {"mbData", members}});
}

// "changeType" 1 adds a member, 2 renames it, 3 removes it.
SimReply memberUpload(const SimForm& form, SimContext& context, const SimAccount& account) {
  std::string change = formField(form, "changeType");
  if (change == "1")
    return SimReply::success(context.store.addFamilyMember(account.id, formField(form, "memberRule")));
  std::int64_t member = formInteger(form, "memberUId");
  // The account's own profile, changed as a member of its own family.
  if (change == "2" && member == account.id) {
    nlohmann::json profile = {{"Name", formField(form, "memberRule")},
                              {"Gender", formInteger(form, "gender")},
                              {"Birthday", formInteger(form, "birthday")},
                              {"LogoTS", formInteger(form, "logoTS")}};
    for (auto [key, field] : {std::pair{"height", "Height"}, {"weight", "Weight"}})
      if (form.contains(key)) profile[field] = std::strtod(formField(form, key).c_str(), nullptr);
    context.store.mergeProfile(account.id, profile);
    return SimReply::success({{"mberId", member}, {"nickName", formField(form, "memberRule")}});
  }
  for (nlohmann::json entry : context.store.items(account.id, "member")) {
    if (entry["mberId"] != member) continue;
    context.store.removeItems(account.id, "member", "mberId", member);
    if (change == "3") return SimReply::success({{"mberId", member}});
    entry["mberRule"] = entry["nickName"] = formField(form, "memberRule");
    context.store.addItem(account.id, "member", entry);
    return SimReply::success(entry);
  }
  return SimReply::failure(SimCode::kNoSuchItem);
}

SimReply bpAge(const SimForm& form, SimContext&, const SimAccount&) {
  nlohmann::json data = formJson(form, "Data");
  if (!data.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  return SimReply::success({{"BPAge", 45}});
}

SimReply pageStay(const SimForm& form, SimContext& context, const SimAccount& account) {
  if (formInteger(form, "uid") != account.id) return SimReply::success(0);
  context.store.addItem(account.id, "pageStay",
                        {{"surl", formField(form, "surl")},
                         {"stl", formField(form, "stl")},
                         {"stms", formField(form, "stms")}});
  return SimReply::success(1);
}

}  // namespace

void registerKa10mOperations(SimOperations& operations) {
  operations.add(kGroup, "pushLog_Update", keep("Data", "pushLog", false));
  operations.add(kGroup, "news_batch_download", signedInOperation(newsBatch));
  operations.add(kGroup, "bindCodeIsvalid", [](const SimForm& form, SimContext& context) {
    return SimReply::success(context.store.account(formField(form, "PhoneNumber")) ? 1 : 0);
  });
  operations.add(kGroup, "bp_waring", signedInOperation(warning));
  operations.add(kGroup, "newspaper_download", signedInOperation(newspaper));
  operations.add(kGroup, "Interprebp_download", signedInOperation(interpretation));
  operations.add(kGroup, "issue_update", keep("issues", "issue", false));
  operations.add(kGroup, "userdeviceinfo_up", keep("Data", "deviceInfo", true));
  operations.add(kGroup, "v2/guideSetting_download", [](const SimForm& form, SimContext&) {
    return SimReply::success({{"AppCode", formField(form, "AppCode")}, {"Pages", nlohmann::json::array()}});
  });
  operations.add(kGroup, "familyandmember_download", signedInOperation(family));
  operations.add(kGroup, "familyMember_up_returnInfo", signedInOperation(memberUpload));
  operations.add(kGroup, "bpAge_download", signedInOperation(bpAge));
  operations.add(kGroup, "v2/actsonline_download",
                 signedInOperation([](const SimForm&, SimContext&, const SimAccount&) {
                   return SimReply::success(nlohmann::json::array({{{"ActId", 1}, {"Title", "健康周"}}}));
                 }));
  operations.add(kGroup, "msg_push", keep("Msg", "push", true));
  operations.add(kGroup, "statisH5StayTimes", signedInOperation(pageStay));
}

}  // namespace cloudsim
