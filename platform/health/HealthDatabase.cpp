/*
 * Holds the process's single health database. An in-memory view of the permission state
 * (availability, the user's answers, past requests and the sharing statuses) is guarded by one
 * mutex, and a SampleDatabase is opened lazily by the first call that needs it. Every public
 * method takes the mutex, and the *Locked helpers expect it held. openLocked merges the statuses
 * stored on disk into the in-memory map. withDatabaseLocked runs one piece of work and, when it
 * fails on a damaged file, swaps in a fresh file and runs it once more. Writes go through it
 * directly, and reads go through readLocked, which also turns failure into a HealthError.
 */
#include "platform/health/HealthDatabase.h"

#include <filesystem>
#include <system_error>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/health/LegacyHealthFile.h"
#include "platform/health/SampleDatabase.h"

namespace health {
namespace {

std::filesystem::path storeFolder() {
  return platform::AppDirectories::data() / "HealthStore";
}

std::filesystem::path storeFile() {
  return storeFolder() / "HealthStore.sqlite";
}

HealthError unavailable() {
  return HealthError{HealthError::kHealthDataUnavailable, "Health data is unavailable"};
}

HealthError inaccessible() {
  return HealthError{HealthError::kDatabaseInaccessible, "The health database could not be read or written"};
}

// The earlier file goes into the database once; it is then kept aside, as damaged when part of it could
// not be read. When the import fails the file stays where it is for the next start.
void importLegacyFile(SampleDatabase& database, const std::filesystem::path& file) {
  // Nothing happens when the file is absent. A file that cannot be parsed, or is not a dictionary,
  // still yields an empty incomplete result, so it is imported as nothing and kept aside as
  // damaged.
  std::optional<LegacyHealthFile> legacy = readLegacyHealthFile(file);
  if (!legacy) return;
  if (!database.import(*legacy)) {
    platform::logError("health store: " + file.filename().string() +
                       " could not be imported; kept for later");
    return;
  }
  std::optional<std::filesystem::path> aside =
      platform::moveAside(file, legacy->complete ? "imported" : "damaged");
  // When moving aside yields no path, the log names the file where it stands.
  std::string kept = aside ? aside->filename().string() : file.filename().string();
  std::string imported = std::to_string(legacy->samples.size()) + " sample(s) imported";
  if (legacy->complete) {
    platform::logDebug("health store: " + imported + " from " + file.filename().string() + ", kept as " +
                       kept);
  } else {
    platform::logError("health store: " + file.filename().string() +
                       " could be read only in part: " + imported + ", the file kept as " + kept);
  }
}

}  // namespace

HealthDatabase& HealthDatabase::shared() {
  // The function-local mutex lets only one racing thread create the database. Holding it in a
  // shared_ptr is what makes shared_from_this() work for queued work. reset(new ...) is used
  // because the constructor is private.
  static std::mutex mutex;
  static platform::ProcessValue<std::shared_ptr<HealthDatabase>> database;
  std::lock_guard lock(mutex);
  if (!database.get()) database.get().reset(new HealthDatabase());
  return *database.get();
}

HealthDatabase::HealthDatabase() = default;
HealthDatabase::~HealthDatabase() = default;

void HealthDatabase::setHealthDataAvailable(bool available) {
  std::lock_guard lock(mutex_);
  available_ = available;
}

bool HealthDatabase::isHealthDataAvailable() const {
  std::lock_guard lock(mutex_);
  return available_;
}

void HealthDatabase::setSharingAnswer(const std::string& type, bool allowed) {
  std::lock_guard lock(mutex_);
  sharingAnswers_[type] = allowed;
}

void HealthDatabase::setAuthorizationStatus(const std::string& type, AuthorizationStatus status) {
  std::lock_guard lock(mutex_);
  // Opening first loads the stored statuses into statuses_. Without it, storeStatusesLocked would
  // treat a stored status as NotDetermined and could skip or misjudge the change.
  openLocked();
  storeStatusesLocked({{type, status}});
}

AuthorizationStatus HealthDatabase::authorizationStatus(const std::string& type) {
  std::lock_guard lock(mutex_);
  openLocked();
  auto found = statuses_.find(type);
  // A type with no entry reads as NotDetermined, and so does one set back to NotDetermined,
  // because that setting erases its entry.
  return found == statuses_.end() ? AuthorizationStatus::NotDetermined : found->second;
}

std::vector<std::set<std::string>> HealthDatabase::authorizationRequests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HealthDatabase::answerAuthorizationRequest(const std::set<std::string>& typesToShare) {
  std::lock_guard lock(mutex_);
  openLocked();
  // Every request is recorded, even one whose types are all determined already.
  requests_.push_back(typesToShare);
  std::map<std::string, AuthorizationStatus> answers;
  for (const std::string& type : typesToShare) {
    // A type already denied or authorised keeps its status, because the sheet asks only about
    // undetermined types.
    if (statuses_.contains(type)) continue;
    auto answer = sharingAnswers_.find(type);
    // A type with no answer set counts as allowed.
    bool allowed = answer == sharingAnswers_.end() || answer->second;
    answers[type] = allowed ? AuthorizationStatus::SharingAuthorized : AuthorizationStatus::SharingDenied;
  }
  storeStatusesLocked(answers);
}

// The answer stands for this run even when it cannot be written: it is the phone's state, not the store's.
void HealthDatabase::storeStatusesLocked(const std::map<std::string, AuthorizationStatus>& statuses) {
  // Only real changes are written. With statuses_ {A: authorised} and input {A: authorised, B:
  // denied}, only B is stored, and when nothing changed no transaction runs at all.
  std::map<std::string, AuthorizationStatus> changed;
  for (const auto& [type, status] : statuses) {
    auto known = statuses_.find(type);
    AuthorizationStatus before =
        known == statuses_.end() ? AuthorizationStatus::NotDetermined : known->second;
    if (status != before) changed[type] = status;
  }
  if (changed.empty()) return;
  for (const auto& [type, status] : changed) {
    // NotDetermined is kept in memory by removing the entry. The row written to the file carries
    // 0, which authorizationStatuses ignores when reading back.
    if (status == AuthorizationStatus::NotDetermined) {
      statuses_.erase(type);
    } else {
      statuses_[type] = status;
    }
  }
  // The in-memory map is already updated, so a failed write is only logged.
  if (!withDatabaseLocked(
          [&](SampleDatabase& database) { return database.storeAuthorizationStatuses(changed); }))
    platform::logError("health store: the sharing statuses could not be written");
}

bool HealthDatabase::mayShare(const Sample& object) const {
  // This runs under the caller's lock and reads statuses_, which openLocked must already have
  // filled.
  auto authorised = [&](const std::string& type) {
    auto found = statuses_.find(type);
    return found != statuses_.end() && found->second == AuthorizationStatus::SharingAuthorized;
  };
  // A correlation is judged by the types it holds, not its own type. One that is empty or holds a
  // null object is never shareable.
  if (const auto* correlation = dynamic_cast<const Correlation*>(&object)) {
    if (correlation->objects().empty()) return false;
    for (const auto& inner : correlation->objects())
      if (!inner || !authorised(inner->sampleType())) return false;
    return true;
  }
  return authorised(object.sampleType());
}

std::optional<HealthError> HealthDatabase::save(const std::vector<SamplePtr>& objects) {
  std::lock_guard lock(mutex_);
  // Checks that need no disk come first, so an unavailable store or a bad argument is reported as
  // such rather than as an unreadable file.
  if (!available_) return unavailable();
  for (const SamplePtr& object : objects) {
    if (!object) return HealthError{HealthError::kInvalidArgument, "No object to save"};
    if (!SampleDatabase::canStore(*object))
      return HealthError{HealthError::kInvalidArgument, "Metadata may hold only texts, numbers and dates"};
  }
  // Opening before the authorisation check loads the stored statuses into statuses_. Without it, a
  // fresh process would refuse types that were authorised in an earlier run.
  SampleDatabase* database = openLocked();
  if (!database) return inaccessible();
  // The first unauthorised object rejects the whole batch before anything is written.
  for (const SamplePtr& object : objects)
    if (!mayShare(*object))
      return HealthError{HealthError::kNotAuthorized, "Not authorized to share " + object->sampleType()};
  if (!withDatabaseLocked([&](SampleDatabase& database) { return database.save(objects); }))
    return inaccessible();
  return std::nullopt;
}

template <typename Work>
auto HealthDatabase::withDatabaseLocked(Work work) -> decltype(work(std::declval<SampleDatabase&>())) {
  SampleDatabase* database = openLocked();
  // {} is false for a bool result and nullopt for an optional one.
  if (!database) return {};
  auto done = work(*database);
  // The retry goes through database_, not database, because replaceDamagedLocked destroyed the
  // object database points to. A failure on a file that is not damaged is returned as it is, with
  // no retry.
  if (!done && replaceDamagedLocked()) done = work(*database_);
  return done;
}

bool HealthDatabase::replaceDamagedLocked() {
  // Only a file that the check finds damaged is replaced. Other failures, such as a full disk or a
  // locked file, leave the user's file in place.
  if (!database_ || !database_->isDamaged()) return false;
  platform::logError("health store: " + storeFile().filename().string() +
                     " is damaged; kept aside and a new one started");
  // The old connection is closed before its file is moved.
  database_.reset();
  SampleDatabase::keepAside(storeFile());
  database_ = SampleDatabase::open(storeFile());
  if (!database_) return false;
  // The statuses known in memory are written into the new file so permissions survive the
  // replacement. The old file's samples stay only in the file kept aside.
  if (!statuses_.empty() && !database_->storeAuthorizationStatuses(statuses_))
    platform::logError("health store: the sharing statuses could not be written");
  return true;
}

template <typename Read>
auto HealthDatabase::readLocked(HealthError* error, Read read)
    -> decltype(read(std::declval<SampleDatabase&>())) {
  std::lock_guard lock(mutex_);
  // error must point to a HealthError whenever reading can fail. It is left untouched on success.
  if (!available_) {
    *error = unavailable();
    return std::nullopt;
  }
  auto found = withDatabaseLocked(read);
  if (!found) *error = inaccessible();
  return found;
}

std::optional<std::vector<SamplePtr>> HealthDatabase::query(const SampleQuery& query, HealthError* error) {
  return readLocked(error, [&query](SampleDatabase& database) {
    // The predicate is passed by address into query's optional, so it is valid only while the
    // query lives, which covers this call.
    return database.select(
        query.sampleType, query.predicate ? &*query.predicate : nullptr,
        query.newestEndDateFirst ? SampleOrder::NewestEndDateFirst : SampleOrder::OldestEndDateFirst,
        query.limit);
  });
}

std::optional<std::size_t> HealthDatabase::count(const std::string& type, HealthError* error) {
  return readLocked(error, [&type](SampleDatabase& database) { return database.count(type); });
}

std::vector<SamplePtr> HealthDatabase::samples(const std::string& type) {
  std::lock_guard lock(mutex_);
  // Ignores the availability flag and reports no error: any failure gives an empty list. A limit
  // of 0 means no limit.
  return withDatabaseLocked([&type](SampleDatabase& database) {
           return database.select(type, nullptr, SampleOrder::Saved, 0);
         })
      .value_or(std::vector<SamplePtr>{});
}

SampleDatabase* HealthDatabase::openLocked() {
  if (database_) return database_.get();
  std::filesystem::path folder = storeFolder();
  std::error_code error;
  // Errors in making or restricting the folder are ignored here. If the folder is unusable, the
  // open below fails and reports it.
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  database_ = SampleDatabase::open(storeFile());
  if (!database_) return nullptr;
  // Import runs on each successful open. It stops once the file has been moved aside, and a failed
  // import leaves the file for the next open.
  importLegacyFile(*database_, folder / "HealthStore.plist");
  std::optional<std::map<std::string, AuthorizationStatus>> stored = database_->authorizationStatuses();
  // A failed read may come from a damaged file, so one replacement is tried before giving up.
  if (!stored && replaceDamagedLocked()) stored = database_->authorizationStatuses();
  if (!stored) {
    platform::logError("health store: the sharing statuses could not be read");
    // Dropping the connection makes the next call try the whole open again.
    database_.reset();
    return nullptr;
  }
  // Answers given while the file could not be opened stand over what it holds.
  for (const auto& [type, status] : statuses_) (*stored)[type] = status;
  statuses_ = std::move(*stored);
  return database_.get();
}

}  // namespace health
