#pragma once
// What an owner of the update check may hear and decide. Each hook has the answer the check takes when
// nobody overrides it; the earlier forms of the failure and new-version hooks are what the later forms
// call by default.

#include <string>

#include "platform/foundation/Error.h"

class VernioDelegate {
 public:
  virtual ~VernioDelegate() = default;

  virtual bool VernioShouldCheckForNewVersion() { return true; }
  // `error` is null when the lookup ended without versions and without a failure of its own.
  virtual void VernioVersionCheckDidFailWithError(const platform::Error* error) {
    VernioVersionCheckFailed(error);
  }
  virtual void VernioVersionCheckFailed(const platform::Error* /*error*/) {}
  virtual void VernioDidNotDetectNewVersion() {}
  virtual void VernioDidDetectNewVersion(const std::string& version, const std::string& details) {
    VernioDetectedNewVersion(version, details);
  }
  virtual void VernioDetectedNewVersion(const std::string& /*version*/, const std::string& /*details*/) {}
  virtual bool VernioShouldDisplayNewVersion(const std::string& /*version*/, const std::string& /*details*/) {
    return true;
  }
  virtual bool VernioShouldDisplayCurrentVersionDetails(const std::string& /*details*/) { return true; }
  virtual void VernioUserDidAttemptToDownloadUpdate(const std::string& /*version*/) {}
  virtual bool VernioShouldOpenAppStore() { return true; }
  virtual void VernioUserDidIgnoreUpdate(const std::string& /*version*/) {}
  virtual void VernioUserDidRequestReminderForUpdate(const std::string& /*version*/) {}
};
