// The operations of the "ka10mapi" group the application itself calls: push records, articles, the family
// doctor's binding code and warning, the interpretation of a reading, feedback issues, device information,
// guide settings, the family and its members, the blood-pressure age, running activities, push messages and
// page-stay times.

#include <algorithm>
#include <cstdlib>

#include "tools/cloud-sim/SimContent.h"
#include "tools/cloud-sim/SimOperations.h"
#include "tools/cloud-sim/operations/FamilyOperations.h"

namespace cloudsim {
namespace {

constexpr const char* kGroup = "ka10mapi";

// An integer sent as a JSON number or as its decimal text; 0 for anything else.
std::int64_t integerOf(const nlohmann::json& value) {
  if (value.is_number()) return value.get<std::int64_t>();
  return value.is_string() ? decimalInteger(value.get<std::string>()) : 0;
}

// An article as it is handed out: its publish time only orders the pages.
nlohmann::json handedOut(nlohmann::json article) {
  article.erase("TS");
  return article;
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

// One page of one kind, newest first: the articles published at or before "BeginTS", at most "PageSize" of
// them, never cut between two of one time (the next page asks from just before the last time handed out).
// "EndTs" is that last time, 0 on the empty page that ends the kind.
SimReply newsBatch(const SimForm& form, SimContext& context, const SimAccount&) {
  nlohmann::json keys = formJson(form, "NewsKeys");
  if (!keys.is_object() || !keys.contains("NewsType") || !keys["NewsType"].is_string())
    return SimReply::failure(SimCode::kNotAllowed);
  std::int64_t begin = integerOf(keys["BeginTS"]);
  std::size_t size = static_cast<std::size_t>(std::max<std::int64_t>(integerOf(keys["PageSize"]), 1));
  std::vector<nlohmann::json> found;
  for (nlohmann::json& article : publishedArticles(context.store, context.selfUrl))
    if (article["PaperType"] == keys["NewsType"] && integerOf(article["TS"]) <= begin)
      found.push_back(std::move(article));
  std::stable_sort(found.begin(), found.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return integerOf(a["TS"]) > integerOf(b["TS"]);
  });
  nlohmann::json page = nlohmann::json::array();
  std::int64_t endTs = 0;
  for (const nlohmann::json& article : found) {
    std::int64_t published = integerOf(article["TS"]);
    if (page.size() >= size && published != endTs) break;
    page.push_back(handedOut(article));
    endTs = published;
  }
  return SimReply::success({{"EndTs", endTs}, {"Data", page}});
}

// The article a push announced, by its "DataId".
SimReply newspaper(const SimForm& form, SimContext& context, const SimAccount&) {
  std::int64_t key = formInteger(form, "PaperKey");
  for (const nlohmann::json& article : publishedArticles(context.store, context.selfUrl))
    if (integerOf(article["DataId"]) == key) return SimReply::success(handedOut(article));
  return SimReply::failure(SimCode::kNothingFound);
}

// A doctor is told of a reading of level 1 or 2 (the most severe). The answer names the account's readings
// sent so far, newest first (the one sent now leads), with the service's text.
SimReply warning(const SimForm& form, SimContext& context, const SimAccount& account) {
  nlohmann::json reading = formJson(form, "Data");
  if (!reading.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  context.store.addItem(account.id, "warning", reading);
  long long level =
      reading.contains("Level") && reading["Level"].is_number() ? reading["Level"].get<long long>() : 6;
  const bool warned = level <= 2;
  nlohmann::json readings = nlohmann::json::array();
  std::vector<nlohmann::json> sent = context.store.items(account.id, "warning");
  for (auto it = sent.rbegin(); it != sent.rend() && readings.size() < 5; ++it)
    readings.push_back({{"HP", (*it)["HP"]}, {"LP", (*it)["LP"]}, {"MeasureTime", (*it)["MeasureTS"]}});
  return SimReply::success({{"WaringLevel", warned ? 1 : 0},
                            {"BPData", readings},
                            {"WaringText", warned ? "您近期的血压偏高，家庭医生将尽快与您电话联系。" : ""}});
}

// A key's value as text, whatever JSON type it came as.
std::string keyText(const nlohmann::json& keys, const char* key) {
  if (!keys.contains(key)) return {};
  const nlohmann::json& value = keys[key];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The interpretation of a reading: its level, and the pulse or, on a solar-term day, the term.
SimReply interpretation(const SimForm& form, SimContext&, const SimAccount&) {
  nlohmann::json keys = formJson(form, "Interpretationkeys");
  if (!keys.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  std::string text = "本次血压属于" + keyText(keys, "who") + "水平。";
  const std::string term = keyText(keys, "Solarterms");
  if (!term.empty()) {
    text += "今日" + term + "，注意起居有常，保持心情平和。";
  } else {
    text += "脉搏" + keyText(keys, "hr") + "次/分。";
  }
  return SimReply::success({{"data", text}});
}

SimReply bpAge(const SimForm& form, SimContext&, const SimAccount&) {
  nlohmann::json data = formJson(form, "Data");
  if (!data.is_object()) return SimReply::failure(SimCode::kNotAllowed);
  return SimReply::success({{"BPAge", 45}});
}

// A visit names its person by "uid" with that person's token ("Un" is the account name, or a member's
// number).
SimReply pageStay(const SimForm& form, SimContext& context) {
  std::int64_t person = formInteger(form, "uid");
  if (auto refusal = tokenRefusal(context.store.checkToken(person, formField(form, "VerifyToken"))))
    return *refusal;
  context.store.addItem(person, "pageStay",
                        {{"surl", formField(form, "surl")},
                         {"stl", formField(form, "stl")},
                         {"stms", formField(form, "stms")},
                         {"stype", formField(form, "stype")},
                         {"pId", formField(form, "pId")}});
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
  operations.add(kGroup, "familyandmember_download", signedInOperation(familyAndMembersDownload));
  operations.add(kGroup, "familyMember_up_returnInfo", signedInOperation(familyMemberUpload));
  operations.add(kGroup, "bpAge_download", signedInOperation(bpAge));
  operations.add(kGroup, "v2/actsonline_download",
                 signedInOperation([](const SimForm&, SimContext& context, const SimAccount&) {
                   return SimReply::success(publishedActivities(context.store));
                 }));
  operations.add(kGroup, "msg_push", keep("Msg", "push", true));
  operations.add(kGroup, "statisH5StayTimes", pageStay);
}

}  // namespace cloudsim
