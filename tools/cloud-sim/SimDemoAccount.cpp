#include "tools/cloud-sim/SimDemoAccount.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/cloud-sim/SimDigest.h"
#include "tools/cloud-sim/SimStore.h"

namespace cloudsim {
namespace {

constexpr std::int64_t kBirthday = -51782400;  // 1968-05-12, Beijing time
constexpr int kHeight = 172;
constexpr double kWeight = 68.5;
constexpr int kMale = 0;

}  // namespace

std::optional<SimDemoAccount> demoAccountOf(const std::filesystem::path& configuration) {
  std::ifstream file(configuration);
  nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
  if (!settings.is_object() || !settings.contains("demo") || !settings["demo"].is_object())
    return std::nullopt;
  const nlohmann::json& demo = settings["demo"];
  auto text = [&demo](const char* key) {
    return demo.contains(key) && demo[key].is_string() ? demo[key].get<std::string>() : std::string();
  };
  SimDemoAccount account{text("account"), text("password"), text("displayName")};
  if (account.name.empty() || account.password.empty()) return std::nullopt;
  if (account.nickname.empty()) account.nickname = account.name;
  return account;
}

void seedDemoAccount(SimStore& store, const SimDemoAccount& demo) {
  store.createAccount(demo.name, md5Hex(demo.password),
                      {{"Name", demo.nickname},
                       {"Gender", kMale},
                       {"Birthday", kBirthday},
                       {"Height", kHeight},
                       {"Weight", kWeight}});
}

}  // namespace cloudsim
