#include "platform/health/HealthDatabase.h"

#include <filesystem>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/PropertyList.h"

namespace health {
namespace {

using platform::Value;

std::filesystem::path databaseFile() {
  return platform::AppDirectories::data() / "HealthStore" / "HealthStore.plist";
}

}  // namespace

HealthDatabase& HealthDatabase::shared() {
  static HealthDatabase* database = [] {
    auto* made = new HealthDatabase();
    platform::registerProcessReset([made] { made->forget(); });
    return made;
  }();
  return *database;
}

void HealthDatabase::forget() {
  std::lock_guard lock(mutex_);
  available_ = true;
  sharingAnswers_.clear();
  requests_.clear();
  loaded_ = false;
  statuses_.clear();
  samples_.clear();
}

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
  loadLocked();
  statuses_[type] = status;
  writeLocked();
}

AuthorizationStatus HealthDatabase::authorizationStatus(const std::string& type) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  auto found = statuses_.find(type);
  return found == statuses_.end() ? AuthorizationStatus::NotDetermined : found->second;
}

std::vector<std::set<std::string>> HealthDatabase::authorizationRequests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HealthDatabase::answerAuthorizationRequest(const std::set<std::string>& typesToShare) {
  std::lock_guard lock(mutex_);
  loadLocked();
  requests_.push_back(typesToShare);
  for (const std::string& type : typesToShare) {
    auto& status = statuses_[type];
    if (status != AuthorizationStatus::NotDetermined) continue;
    auto answer = sharingAnswers_.find(type);
    bool allowed = answer == sharingAnswers_.end() || answer->second;
    status = allowed ? AuthorizationStatus::SharingAuthorized : AuthorizationStatus::SharingDenied;
  }
  writeLocked();
}

bool HealthDatabase::mayShare(const Sample& object) const {
  auto authorised = [&](const std::string& type) {
    auto found = statuses_.find(type);
    return found != statuses_.end() && found->second == AuthorizationStatus::SharingAuthorized;
  };
  if (const auto* correlation = dynamic_cast<const Correlation*>(&object)) {
    if (correlation->objects().empty()) return false;
    for (const auto& inner : correlation->objects())
      if (!authorised(inner->sampleType())) return false;
    return true;
  }
  return authorised(object.sampleType());
}

std::optional<HealthError> HealthDatabase::save(const std::vector<SamplePtr>& objects) {
  std::lock_guard lock(mutex_);
  if (!available_) return HealthError{HealthError::kHealthDataUnavailable, "Health data is unavailable"};
  loadLocked();
  for (const SamplePtr& object : objects) {
    if (!object) return HealthError{HealthError::kInvalidArgument, "No object to save"};
    if (!mayShare(*object))
      return HealthError{HealthError::kNotAuthorized, "Not authorized to share " + object->sampleType()};
  }
  std::size_t before = samples_.size();
  samples_.insert(samples_.end(), objects.begin(), objects.end());
  if (!writeLocked()) {
    samples_.resize(before);
    return HealthError{HealthError::kDatabaseInaccessible, "The health database could not be written"};
  }
  return std::nullopt;
}

std::vector<SamplePtr> HealthDatabase::samples(const std::string& type) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  std::vector<SamplePtr> found;
  for (const SamplePtr& sample : samples_)
    if (sample->sampleType() == type) found.push_back(sample);
  return found;
}

void HealthDatabase::loadLocked() const {
  if (loaded_) return;
  loaded_ = true;
  platform::PropertyListError error;
  std::optional<Value> stored = platform::readPropertyListFile(databaseFile(), &error);
  if (!stored) {
    if (!error.message.empty()) {
      platform::logError("health store: unreadable database moved aside: " + error.message);
      platform::moveAside(databaseFile());
    }
    return;
  }
  for (const auto& [type, status] : (*stored)["authorizations"].dictionary())
    statuses_[type] = static_cast<AuthorizationStatus>(status.intValue());
  for (const Value& record : (*stored)["samples"].array()) {
    if (SamplePtr sample = Sample::fromRecord(record)) {
      samples_.push_back(std::move(sample));
    } else {
      platform::logError("health store: a damaged sample was left out");
    }
  }
}

bool HealthDatabase::writeLocked() const {
  platform::Dictionary authorizations;
  for (const auto& [type, status] : statuses_) authorizations[type] = static_cast<int>(status);
  platform::Array records;
  records.reserve(samples_.size());
  for (const SamplePtr& sample : samples_) records.push_back(sample->record());
  Value document = Value::makeDictionary(
      {{"authorizations", Value(std::move(authorizations))}, {"samples", Value(std::move(records))}});
  std::error_code ignored;
  std::filesystem::create_directories(databaseFile().parent_path(), ignored);
  if (platform::writePropertyListFile(databaseFile(), document)) return true;
  platform::logError("health store: the database could not be written");
  return false;
}

}  // namespace health
