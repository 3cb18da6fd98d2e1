#pragma once
// How a delegate-answered service operation (0 to 14 and 17) reaches its delegate: success, failure and
// network error, each given only when the facade's delegate property of the operation is set.

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

class NXCloud4CoreClass;

struct ServiceDelegateRoute {
  using Value = platform::Value;
  std::function<void(NXCloud4CoreClass&, const Value& returnValue, const Value& queueNub,
                     const std::string& owner)>
      success;
  std::function<void(NXCloud4CoreClass&, const std::string& code, const Value& queueNub,
                     const std::string& owner)>
      failed;
  std::function<void(NXCloud4CoreClass&, const std::string& errorType, int syncType, const Value& queueNub,
                     const std::string& owner)>
      networkError;
  // Whether the delegate property is set.
  std::function<bool(const NXCloud4CoreClass&)> isSet;
};

// The route of a delegate-answered operation; nullptr for any other.
const ServiceDelegateRoute* serviceDelegateRoute(int syncType);
