#pragma once
// The service operations of the cloud facade that the shell calls, installed at start-up, so that the
// splash's festival activities can come from another source in tests.

#include <functional>
#include <string>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class ShellServiceOperations : public platform::ServiceSlot<ShellServiceOperations> {
 public:
  using Value = platform::Value;
  virtual ~ShellServiceOperations() = default;

  // The running festival activities (service operation 60): the result block gets the reply's activity list,
  // the error block the failure code; a second call before the answer takes over the first one's blocks.
  virtual void cloudCommandSystemOfLoadingActivitiesWithUn(const std::string& un, const std::string& userID,
                                                           std::function<void(const Value&)> activitiesResult,
                                                           std::function<void(const Value&)> error,
                                                           const Value& queueNub) = 0;
};
