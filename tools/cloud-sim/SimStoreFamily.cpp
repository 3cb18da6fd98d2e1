// The families of the simulated cloud, kept as service records: the creator's account holds its family
// ("family", with the family's number) and the members' entries ("member"); a member's account holds the
// creator it belongs to ("familyOf"). Portraits sent with a member's record are kept per account
// ("portrait", as the Base64 text that came) and handed out by name.

#include <openssl/evp.h>

#include "tools/cloud-sim/SimRandom.h"
#include "tools/cloud-sim/SimStore.h"

namespace cloudsim {
namespace {

// Family numbers are the creator's number above this base, so they never look like an account's.
constexpr std::int64_t kFamilyNumbers = 700000000;
constexpr char kPortraitPrefix[] = "portrait-";

std::int64_t integerIn(const nlohmann::json& item, const char* key) {
  return item.is_object() && item.contains(key) && item[key].is_number_integer()
             ? item[key].get<std::int64_t>()
             : 0;
}

std::optional<std::string> decodedBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // The block decoder counts the padding as zero bytes.
  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

}  // namespace

SimFamily SimStore::familyOf(std::int64_t account) {
  std::int64_t creator = account;
  for (const nlohmann::json& link : items(account, "familyOf"))
    if (std::int64_t linked = integerIn(link, "createrId")) creator = linked;
  std::vector<nlohmann::json> kept = items(creator, "family");
  if (!kept.empty()) return {integerIn(kept.front(), "fId"), creator};
  SimFamily made{kFamilyNumbers + creator, creator};
  addItem(creator, "family", {{"fId", made.fId}, {"createrId", creator}});
  return made;
}

nlohmann::json SimStore::addFamilyMember(std::int64_t creator, const std::string& nickName,
                                         const nlohmann::json& profile) {
  familyOf(creator);
  std::string guid = "member-" + randomHex(8);
  std::optional<SimAccount> member = createAccount(guid, randomHex(16), profile);
  SimTokens tokens = issueTokens(member->id);
  nlohmann::json entry = {{"mberId", member->id},
                          {"nickName", nickName},
                          {"memberGUID", guid},
                          {"mberRule", nickName},
                          {"headImgUrl", ""},
                          {"memberToken", tokens.access},
                          {"memberRefreshToken", tokens.refresh}};
  addItem(creator, "member", entry);
  addItem(member->id, "familyOf", {{"createrId", creator}});
  return entry;
}

bool SimStore::isFamilyMember(std::int64_t creator, std::int64_t member) {
  for (const nlohmann::json& entry : items(creator, "member"))
    if (integerIn(entry, "mberId") == member) return true;
  return false;
}

bool SimStore::changeFamilyMember(std::int64_t creator, std::int64_t member,
                                  const std::function<void(nlohmann::json&)>& change) {
  return changeItem(creator, "member", "mberId", member, change);
}

bool SimStore::removeFamilyMember(std::int64_t creator, std::int64_t member) {
  if (removeItems(creator, "member", "mberId", member) == 0) return false;
  removeItems(member, "familyOf", "createrId", creator);
  return true;
}

std::string SimStore::keepPortrait(std::int64_t account, const std::string& base64Png) {
  std::string name = kPortraitPrefix + std::to_string(account) + "-" + randomHex(4) + ".png";
  replaceItems(account, "portrait", {{{"name", name}, {"png", base64Png}}});
  return name;
}

std::optional<std::string> SimStore::portrait(const std::string& name) {
  if (!name.starts_with(kPortraitPrefix)) return std::nullopt;
  std::int64_t account = std::atoll(name.c_str() + std::char_traits<char>::length(kPortraitPrefix));
  for (const nlohmann::json& kept : items(account, "portrait"))
    if (kept.value("name", "") == name) return decodedBase64(kept.value("png", ""));
  return std::nullopt;
}

}  // namespace cloudsim
