#pragma once
// The facade's five entry points of the action-log dispatch, with the checks they make before forwarding to
// the facade's Cloud4GenerateLogClass. The facade keeps one of these beside its log keeper.

#include <string>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"

class ActionLogEntryPoints {
 public:
  explicit ActionLogEntryPoints(Cloud4GenerateLogClass& generateLogClass)
      : generateLogClass_(generateLogClass) {}

  // NO without forwarding for an empty array or owner.
  bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int dataChangeType,
                                            const std::string& dataOwner);
  // Files under the guest owner "0000".
  bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                 int dataChangeType);
  bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType, int dataChangeType);
  bool cloudCommandAddActionLogWithSyncDic(const platform::Value& dic, int dataType,
                                           const std::string& dataOwner);
  bool cloudCommandAddActionLogWithEqualSyncData(const platform::Array& data, int equalSyncType);

  static constexpr const char* kGuestOwner = "0000";

 private:
  Cloud4GenerateLogClass& generateLogClass_;
};
