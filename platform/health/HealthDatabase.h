#pragma once
// The phone's health database behind every HealthStore connection: the samples and correlations written
// so far and each type's sharing status, kept in SQLite under the data directory
// ("HealthStore/HealthStore.sqlite"). The earlier one-file form ("HealthStore/HealthStore.plist") found
// there is imported once and kept aside under a time stamp; one that reads only partly is kept aside as
// damaged after what could be read was imported. A store that any statement finds damaged is kept aside
// the same way and a new one takes the work, with the sharing statuses known. It also plays the phone's side
// of the permission sheet: whether health data is available at all and what the user answers for each type
// (everything asked is allowed unless a test or the demo says otherwise). Safe from any thread.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/SampleQuery.h"
#include "platform/health/Samples.h"

namespace health {

class SampleDatabase;

class HealthDatabase : public std::enable_shared_from_this<HealthDatabase> {
 public:
  // The database of the process, opened on first use; closed (and read again from its file) at a process
  // reset. Work queued for later holds it with shared_from_this(), so it closes only once that is done.
  static HealthDatabase& shared();
  ~HealthDatabase();
  HealthDatabase(const HealthDatabase&) = delete;
  HealthDatabase& operator=(const HealthDatabase&) = delete;

  // --- The simulated phone
  void setHealthDataAvailable(bool available);
  bool isHealthDataAvailable() const;
  // The user's answer on the permission sheet for `type`.
  void setSharingAnswer(const std::string& type, bool allowed);
  // A status as the user sets it later in the phone's settings.
  void setAuthorizationStatus(const std::string& type, AuthorizationStatus status);
  AuthorizationStatus authorizationStatus(const std::string& type);
  // The share types of every permission request so far, in order.
  std::vector<std::set<std::string>> authorizationRequests() const;

  // --- Used by the connections
  // The permission sheet: every asked type that is not yet determined takes the user's answer. Statuses
  // are written only when one changes.
  void answerAuthorizationRequest(const std::set<std::string>& typesToShare);
  // Keeps all of `objects` or, with the reason, none: every type written (the types inside a correlation)
  // must be sharing-authorised.
  std::optional<HealthError> save(const std::vector<SamplePtr>& objects);
  // The objects the query asks for, in its order, or the reason there is no list.
  std::optional<std::vector<SamplePtr>> query(const SampleQuery& query, HealthError* error);
  // How many objects a query of `type` without a predicate would deliver, or the reason there is no count.
  std::optional<std::size_t> count(const std::string& type, HealthError* error);
  // The objects of one type in the order they were saved.
  std::vector<SamplePtr> samples(const std::string& type);

 private:
  HealthDatabase();
  // The open database, opening it (and importing an earlier file) on first use; nullptr when it cannot be.
  SampleDatabase* openLocked();
  // What `read` finds in the open database when health data is available; nothing, with the reason, else.
  template <typename Read>
  auto readLocked(HealthError* error, Read read) -> decltype(read(std::declval<SampleDatabase&>()));
  // `work` on the open database, and once more on a new one when it failed because the file is damaged;
  // false or nothing when it failed.
  template <typename Work>
  auto withDatabaseLocked(Work work) -> decltype(work(std::declval<SampleDatabase&>()));
  // Keeps a damaged store aside and opens a new one holding the known statuses; false when the store is
  // not damaged or no new one could be made.
  bool replaceDamagedLocked();
  void storeStatusesLocked(const std::map<std::string, AuthorizationStatus>& changed);
  bool mayShare(const Sample& object) const;

  mutable std::mutex mutex_;
  bool available_ = true;
  std::map<std::string, bool> sharingAnswers_;
  std::vector<std::set<std::string>> requests_;
  std::unique_ptr<SampleDatabase> database_;
  std::map<std::string, AuthorizationStatus> statuses_;
};

}  // namespace health
