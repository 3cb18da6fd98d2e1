#pragma once
// The simulated cloud's own records, in one SQLite file in its data folder ("cloud-sim.sqlite"): accounts
// with their profile, access and refresh tokens, SMS codes, the service records of an account by kind
// (bound devices, orders, feedback, family members ...), each a JSON object kept in the order it was added,
// and the readings of every owner.
// Several server threads (and a second instance on the same folder) use it at once.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cloudsim {

// The "Birthday" of a profile without one, in seconds since 1970 (1900-01-01 00:00 UTC): what the cloud
// hands out when none was given, and the last instant it holds as no birthday.
inline constexpr std::int64_t kNoBirthday = -2208988800;

struct SimAccount {
  std::int64_t id = 0;
  std::string name;
  std::string password;
  nlohmann::json profile = nlohmann::json::object();
};

struct SimTokens {
  std::string access;
  std::string refresh;
  std::int64_t expires = 0;
};

enum class TokenCheck { Valid, Expired, Refused };

// A family: its number and the account that made it.
struct SimFamily {
  std::int64_t fId = 0;
  std::int64_t createrId = 0;
};

// One reading as the cloud keeps it: the last record uploaded for it, with its change type (1 added,
// 2 deleted, 3 changed) and the phone's "LastChangeTime"; `stamp` orders the cloud's changes.
struct SimReading {
  std::string id;
  int changeType = 0;
  std::int64_t lastChangeTime = 0;
  std::int64_t stamp = 0;
  nlohmann::json record;
};

// One page of an owner's changed readings, oldest change first.
struct SimReadingPage {
  std::vector<nlohmann::json> records;
  // The stamp of the page's last change (the "since" of the next page), or the "since" asked for.
  std::int64_t lastStamp = 0;
  std::int64_t left = 0;
};

class SimStore {
 public:
  explicit SimStore(const std::filesystem::path& dataDirectory, std::int64_t tokenLifetimeSeconds);
  ~SimStore();
  SimStore(const SimStore&) = delete;
  SimStore& operator=(const SimStore&) = delete;

  std::optional<SimAccount> account(const std::string& name);
  std::optional<SimAccount> account(std::int64_t id);
  // nullopt when the name is taken.
  std::optional<SimAccount> createAccount(const std::string& name, const std::string& password,
                                          const nlohmann::json& profile = nlohmann::json::object());
  void setPassword(std::int64_t id, const std::string& password);
  void mergeProfile(std::int64_t id, const nlohmann::json& fields);

  SimTokens issueTokens(std::int64_t id);
  // Valid only for the account's own, unexpired, unrevoked access token.
  TokenCheck checkToken(std::int64_t id, const std::string& access);
  // Replaces the pair that the refresh token belongs to (it must be the named account's); nullopt otherwise.
  std::optional<SimTokens> refreshTokens(std::int64_t id, const std::string& refresh);
  // Ends every token of the account at once (tests use it to make a token expire).
  void expireTokens(std::int64_t id);

  // Nothing goes out by SMS: tests read the code here (the program prints it).
  void saveVerifyCode(const std::string& phone, const std::string& code);
  std::optional<std::string> verifyCode(const std::string& phone);

  // Numbers that never repeat within the store's life (order numbers, their times).
  std::int64_t nextNumber();

  // Service records of an account (0 for records of nobody) and a kind.
  void addItem(std::int64_t account, const std::string& kind, const nlohmann::json& item);
  std::vector<nlohmann::json> items(std::int64_t account, const std::string& kind);
  void replaceItems(std::int64_t account, const std::string& kind, const std::vector<nlohmann::json>& items);
  // Changes, in one step, the first record whose field `key` equals `value`; false when there is none.
  bool changeItem(std::int64_t account, const std::string& kind, const std::string& key,
                  const nlohmann::json& value, const std::function<void(nlohmann::json&)>& change);
  // Removes the records whose field `key` equals `value`; answers how many went.
  int removeItems(std::int64_t account, const std::string& kind, const std::string& key,
                  const nlohmann::json& value);

  // ---- Families (SimStoreFamily.cpp) ----
  // The family the account belongs to: the one it was added to, else its own, made with the account as its
  // creator on first use.
  SimFamily familyOf(std::int64_t account);
  // A new member of the creator's family: an account of its own, with the profile given and its own tokens.
  // Answers the member's entry as the family download lists it.
  nlohmann::json addFamilyMember(std::int64_t creator, const std::string& nickName,
                                 const nlohmann::json& profile = nlohmann::json::object());
  bool isFamilyMember(std::int64_t creator, std::int64_t member);
  // Changes the member's entry in the creator's family; false when the member is not in it.
  bool changeFamilyMember(std::int64_t creator, std::int64_t member,
                          const std::function<void(nlohmann::json&)>& change);
  // Takes the member out of the creator's family (its account stays); false when it was not in it.
  bool removeFamilyMember(std::int64_t creator, std::int64_t member);
  // Keeps a portrait (PNG as Base64 text) as the account's only one; answers the picture's name.
  std::string keepPortrait(std::int64_t account, const std::string& base64Png);
  // The PNG bytes of a kept portrait by its name; nullopt for a name nobody keeps.
  std::optional<std::string> portrait(const std::string& name);

  // Keeps each uploaded record (one with a "PhoneDataID") unless the stored one of that reading changed
  // later; an identical record changes nothing. One transaction for them all.
  void saveReadings(const std::string& owner, const std::vector<nlohmann::json>& records);
  SimReadingPage readingsChangedAfter(const std::string& owner, std::int64_t since, int limit);
  std::vector<SimReading> readings(const std::string& owner);
  // From now on every upload batch that holds this reading is refused: a record the cloud never takes.
  void refuseReading(const std::string& id);
  bool isRefusedReading(const std::string& id);

 private:
  void execute(const char* sql);
  void saveReadingsLocked(const std::string& owner, const std::vector<nlohmann::json>& records);
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::int64_t tokenLifetime_;
  std::int64_t lastNumber_ = 0;
  std::set<std::string> refusedReadings_;
};

}  // namespace cloudsim
