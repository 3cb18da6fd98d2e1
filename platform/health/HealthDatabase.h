#pragma once
// The phone's health database behind every HealthStore connection: the samples and correlations written
// so far and each type's sharing status, kept in one property list under the data directory
// ("HealthStore/HealthStore.plist", replaced atomically on every write). It also plays the phone's side of
// the permission sheet: whether health data is available at all and what the user answers for each type
// (everything asked is allowed unless a test or the demo says otherwise). Safe from any thread.

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/health/HealthTypes.h"
#include "platform/health/Samples.h"

namespace health {

class HealthDatabase {
 public:
  // The database of the process; forgotten (and read again from the file) at a process reset.
  static HealthDatabase& shared();

  // --- The simulated phone
  void setHealthDataAvailable(bool available);
  bool isHealthDataAvailable() const;
  // The user's answer on the permission sheet for `type`.
  void setSharingAnswer(const std::string& type, bool allowed);
  // A status as the user sets it later in the phone's settings.
  void setAuthorizationStatus(const std::string& type, AuthorizationStatus status);
  AuthorizationStatus authorizationStatus(const std::string& type) const;
  // The share types of every permission request so far, in order.
  std::vector<std::set<std::string>> authorizationRequests() const;

  // --- Used by the connections
  // The permission sheet: every asked type that is not yet determined takes the user's answer.
  void answerAuthorizationRequest(const std::set<std::string>& typesToShare);
  // Keeps all of `objects` or, with the reason, none: every type written (the types inside a correlation)
  // must be sharing-authorised.
  std::optional<HealthError> save(const std::vector<SamplePtr>& objects);
  // The objects of one type in the order they were saved.
  std::vector<SamplePtr> samples(const std::string& type) const;

 private:
  HealthDatabase() = default;
  void forget();
  bool mayShare(const Sample& object) const;
  void loadLocked() const;
  bool writeLocked() const;

  mutable std::mutex mutex_;
  bool available_ = true;
  std::map<std::string, bool> sharingAnswers_;
  std::vector<std::set<std::string>> requests_;
  mutable bool loaded_ = false;
  mutable std::map<std::string, AuthorizationStatus> statuses_;
  mutable std::vector<SamplePtr> samples_;
};

}  // namespace health
