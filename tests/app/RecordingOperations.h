#pragma once
// A recording stand-in of the festival-activity operation the splash calls: each call is kept with its
// handler for the test to answer.

#include <functional>
#include <string>
#include <vector>

#include "app/services/ShellServiceOperations.h"

namespace shelltest {

struct RecordingShellOperations : ShellServiceOperations {
  struct Call {
    std::string un;
    std::string userID;
    std::function<void(const Value&)> result;
    Value queueNub;
  };
  std::vector<Call> calls;
  void cloudCommandSystemOfLoadingActivitiesWithUn(const std::string& un, const std::string& userID,
                                                   std::function<void(const Value&)> result,
                                                   std::function<void(const Value&)>,
                                                   const Value& queueNub) override {
    calls.push_back({un, userID, std::move(result), queueNub});
  }
};

}  // namespace shelltest
