#include "tools/cloud-sim/SimStore.h"

#include <chrono>
#include <stdexcept>

#include "tools/cloud-sim/SimRandom.h"

namespace cloudsim {
namespace {

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A prepared statement, finalised when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement& bind(int index, const std::string& text) {
    sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int index, std::int64_t number) {
    sqlite3_bind_int64(statement_, index, number);
    return *this;
  }
  bool step() { return sqlite3_step(statement_) == SQLITE_ROW; }
  std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::string text(int column) {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value ? reinterpret_cast<const char*>(value) : "";
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// The account of the query's row (id, name, password, profile), if it has one.
std::optional<SimAccount> accountFrom(Statement& query) {
  if (!query.step()) return std::nullopt;
  SimAccount found{query.integer(0), query.text(1), query.text(2)};
  found.profile = nlohmann::json::parse(query.text(3), nullptr, false);
  if (!found.profile.is_object()) found.profile = nlohmann::json::object();
  return found;
}

}  // namespace

SimStore::SimStore(const std::filesystem::path& dataDirectory, std::int64_t tokenLifetimeSeconds)
    : tokenLifetime_(tokenLifetimeSeconds) {
  std::filesystem::create_directories(dataDirectory);
  std::string file = (dataDirectory / "cloud-sim.sqlite").string();
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK)
    throw std::runtime_error("cloud-sim: cannot open " + file);
  sqlite3_busy_timeout(db_, 5000);
  execute("PRAGMA journal_mode=WAL");
  // A commit reaches the log before its answer leaves, so a killed simulator keeps all it answered as
  // stored; the flush to the disk at every commit would only guard against the machine failing, and it
  // serialised every request behind the disk.
  execute("PRAGMA synchronous=NORMAL");
  execute(
      "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, "
      "password TEXT NOT NULL, profile TEXT NOT NULL DEFAULT '{}')");
  execute(
      "CREATE TABLE IF NOT EXISTS tokens(access TEXT PRIMARY KEY, refresh TEXT NOT NULL UNIQUE, "
      "account INTEGER NOT NULL, expires INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT 0)");
  execute("CREATE TABLE IF NOT EXISTS verify_codes(phone TEXT PRIMARY KEY, code TEXT NOT NULL)");
  execute(
      "CREATE TABLE IF NOT EXISTS items(seq INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, "
      "kind TEXT NOT NULL, item TEXT NOT NULL)");
  execute(
      "CREATE TABLE IF NOT EXISTS readings(owner TEXT NOT NULL, id TEXT NOT NULL, change_type INTEGER NOT "
      "NULL, "
      "last_change INTEGER NOT NULL, stamp INTEGER NOT NULL, record TEXT NOT NULL, PRIMARY KEY(owner, id))");
  execute("CREATE INDEX IF NOT EXISTS readings_by_owner_stamp ON readings(owner, stamp)");
  execute("CREATE INDEX IF NOT EXISTS readings_by_stamp ON readings(stamp)");
}

SimStore::~SimStore() {
  sqlite3_close(db_);
}

void SimStore::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("cloud-sim: " + message);
  }
}

std::optional<SimAccount> SimStore::account(const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT id, name, password, profile FROM accounts WHERE name = ?1");
  query.bind(1, name);
  return accountFrom(query);
}

std::optional<SimAccount> SimStore::account(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT id, name, password, profile FROM accounts WHERE id = ?1");
  query.bind(1, id);
  return accountFrom(query);
}

std::optional<SimAccount> SimStore::createAccount(const std::string& name, const std::string& password,
                                                  const nlohmann::json& profile) {
  {
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT OR IGNORE INTO accounts(id, name, password, profile) "
                     "VALUES ((SELECT IFNULL(MAX(id), 100000) + 1 FROM accounts), ?1, ?2, ?3)");
    insert.bind(1, name).bind(2, password).bind(3, profile.dump());
    insert.step();
    if (sqlite3_changes(db_) == 0) return std::nullopt;
  }
  return account(name);
}

void SimStore::setPassword(std::int64_t id, const std::string& password) {
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE accounts SET password = ?1 WHERE id = ?2");
  update.bind(1, password).bind(2, id).step();
}

void SimStore::mergeProfile(std::int64_t id, const nlohmann::json& fields) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT profile FROM accounts WHERE id = ?1");
  query.bind(1, id);
  if (!query.step()) return;
  nlohmann::json profile = nlohmann::json::parse(query.text(0), nullptr, false);
  if (!profile.is_object()) profile = nlohmann::json::object();
  profile.update(fields);
  Statement update(db_, "UPDATE accounts SET profile = ?1 WHERE id = ?2");
  update.bind(1, profile.dump()).bind(2, id).step();
}

SimTokens SimStore::issueTokens(std::int64_t id) {
  std::lock_guard lock(mutex_);
  SimTokens tokens{randomHex(16), randomHex(16), nowSeconds() + tokenLifetime_};
  Statement insert(db_, "INSERT INTO tokens(access, refresh, account, expires) VALUES (?1, ?2, ?3, ?4)");
  insert.bind(1, tokens.access).bind(2, tokens.refresh).bind(3, id).bind(4, tokens.expires).step();
  return tokens;
}

TokenCheck SimStore::checkToken(std::int64_t id, const std::string& access) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT account, expires, revoked FROM tokens WHERE access = ?1");
  query.bind(1, access);
  if (!query.step() || query.integer(0) != id || query.integer(2) != 0) return TokenCheck::Refused;
  return query.integer(1) <= nowSeconds() ? TokenCheck::Expired : TokenCheck::Valid;
}

std::optional<SimTokens> SimStore::refreshTokens(std::int64_t id, const std::string& refresh) {
  {
    std::lock_guard lock(mutex_);
    Statement revoke(db_,
                     "UPDATE tokens SET revoked = 1 WHERE refresh = ?1 AND account = ?2 AND revoked = 0");
    revoke.bind(1, refresh).bind(2, id).step();
    if (sqlite3_changes(db_) == 0) return std::nullopt;
  }
  return issueTokens(id);
}

void SimStore::expireTokens(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE tokens SET expires = 0 WHERE account = ?1");
  update.bind(1, id).step();
}

void SimStore::saveVerifyCode(const std::string& phone, const std::string& code) {
  std::lock_guard lock(mutex_);
  Statement upsert(db_, "INSERT OR REPLACE INTO verify_codes(phone, code) VALUES (?1, ?2)");
  upsert.bind(1, phone).bind(2, code).step();
}

std::optional<std::string> SimStore::verifyCode(const std::string& phone) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT code FROM verify_codes WHERE phone = ?1");
  query.bind(1, phone);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

std::int64_t SimStore::nextNumber() {
  std::lock_guard lock(mutex_);
  return ++lastNumber_;
}

void SimStore::addItem(std::int64_t account, const std::string& kind, const nlohmann::json& item) {
  std::lock_guard lock(mutex_);
  Statement insert(db_, "INSERT INTO items(account, kind, item) VALUES (?1, ?2, ?3)");
  insert.bind(1, account).bind(2, kind).bind(3, item.dump()).step();
}

std::vector<nlohmann::json> SimStore::items(std::int64_t account, const std::string& kind) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT item FROM items WHERE account = ?1 AND kind = ?2 ORDER BY seq");
  query.bind(1, account).bind(2, kind);
  std::vector<nlohmann::json> found;
  while (query.step()) found.push_back(nlohmann::json::parse(query.text(0), nullptr, false));
  return found;
}

void SimStore::replaceItems(std::int64_t account, const std::string& kind,
                            const std::vector<nlohmann::json>& items) {
  {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM items WHERE account = ?1 AND kind = ?2");
    remove.bind(1, account).bind(2, kind).step();
  }
  for (const nlohmann::json& item : items) addItem(account, kind, item);
}

bool SimStore::changeItem(std::int64_t account, const std::string& kind, const std::string& key,
                          const nlohmann::json& value, const std::function<void(nlohmann::json&)>& change) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT seq, item FROM items WHERE account = ?1 AND kind = ?2 ORDER BY seq");
  query.bind(1, account).bind(2, kind);
  while (query.step()) {
    nlohmann::json item = nlohmann::json::parse(query.text(1), nullptr, false);
    if (!item.is_object() || !item.contains(key) || item[key] != value) continue;
    change(item);
    Statement update(db_, "UPDATE items SET item = ?1 WHERE seq = ?2");
    update.bind(1, item.dump()).bind(2, query.integer(0)).step();
    return true;
  }
  return false;
}

int SimStore::removeItems(std::int64_t account, const std::string& kind, const std::string& key,
                          const nlohmann::json& value) {
  std::vector<nlohmann::json> kept, all = items(account, kind);
  for (const nlohmann::json& item : all)
    if (!item.is_object() || !item.contains(key) || item[key] != value) kept.push_back(item);
  if (kept.size() != all.size()) replaceItems(account, kind, kept);
  return static_cast<int>(all.size() - kept.size());
}

namespace {

std::int64_t changeTimeOf(const nlohmann::json& record) {
  const nlohmann::json& time =
      record.contains("LastChangeTime") ? record["LastChangeTime"] : nlohmann::json();
  if (time.is_number()) return time.get<std::int64_t>();
  if (time.is_string()) return std::atoll(time.get<std::string>().c_str());
  return 0;
}

int changeTypeOf(const nlohmann::json& record) {
  const nlohmann::json& type = record.contains("ChangeType") ? record["ChangeType"] : nlohmann::json();
  if (type.is_number()) return type.get<int>();
  if (type.is_string()) return std::atoi(type.get<std::string>().c_str());
  return 0;
}

}  // namespace

void SimStore::saveReadings(const std::string& owner, const std::vector<nlohmann::json>& records) {
  std::lock_guard lock(mutex_);
  execute("BEGIN IMMEDIATE");
  try {
    saveReadingsLocked(owner, records);
  } catch (...) {
    execute("ROLLBACK");
    throw;
  }
  execute("COMMIT");
}

void SimStore::saveReadingsLocked(const std::string& owner, const std::vector<nlohmann::json>& records) {
  for (const nlohmann::json& record : records) {
    const nlohmann::json* identifier =
        record.is_object() && record.contains("PhoneDataID") ? &record["PhoneDataID"] : nullptr;
    if (!identifier || !identifier->is_string() || identifier->get<std::string>().empty()) continue;
    std::string id = identifier->get<std::string>();
    std::string text = record.dump();
    Statement stored(db_, "SELECT last_change, record FROM readings WHERE owner = ?1 AND id = ?2");
    stored.bind(1, owner).bind(2, id);
    if (stored.step() && (changeTimeOf(record) < stored.integer(0) || stored.text(1) == text)) continue;
    Statement next(db_, "SELECT IFNULL(MAX(stamp), 0) + 1 FROM readings");
    next.step();
    Statement save(db_,
                   "INSERT OR REPLACE INTO readings(owner, id, change_type, last_change, stamp, record) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    save.bind(1, owner)
        .bind(2, id)
        .bind(3, static_cast<std::int64_t>(changeTypeOf(record)))
        .bind(4, changeTimeOf(record))
        .bind(5, next.integer(0))
        .bind(6, text)
        .step();
  }
}

SimReadingPage SimStore::readingsChangedAfter(const std::string& owner, std::int64_t since, int limit) {
  std::lock_guard lock(mutex_);
  SimReadingPage page;
  page.lastStamp = since;
  Statement query(db_,
                  "SELECT record, change_type, stamp FROM readings WHERE owner = ?1 AND stamp > ?2 "
                  "ORDER BY stamp LIMIT ?3");
  query.bind(1, owner).bind(2, since).bind(3, static_cast<std::int64_t>(limit));
  while (query.step()) {
    nlohmann::json record = nlohmann::json::parse(query.text(0), nullptr, false);
    if (!record.is_object()) continue;
    record["ChangeType"] = query.integer(1);
    page.records.push_back(std::move(record));
    page.lastStamp = query.integer(2);
  }
  Statement rest(db_, "SELECT COUNT(*) FROM readings WHERE owner = ?1 AND stamp > ?2");
  rest.bind(1, owner).bind(2, page.lastStamp);
  rest.step();
  page.left = rest.integer(0);
  return page;
}

std::vector<SimReading> SimStore::readings(const std::string& owner) {
  std::lock_guard lock(mutex_);
  std::vector<SimReading> found;
  Statement query(
      db_,
      "SELECT id, change_type, last_change, stamp, record FROM readings WHERE owner = ?1 ORDER BY stamp");
  query.bind(1, owner);
  while (query.step())
    found.push_back({query.text(0), static_cast<int>(query.integer(1)), query.integer(2), query.integer(3),
                     nlohmann::json::parse(query.text(4), nullptr, false)});
  return found;
}

void SimStore::refuseReading(const std::string& id) {
  std::lock_guard lock(mutex_);
  refusedReadings_.insert(id);
}

bool SimStore::isRefusedReading(const std::string& id) {
  std::lock_guard lock(mutex_);
  return refusedReadings_.contains(id);
}

}  // namespace cloudsim
