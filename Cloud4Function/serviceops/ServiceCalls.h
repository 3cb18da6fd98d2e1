#pragma once
// A call of a block-answered service operation made from the caller's blocks.

#include <functional>
#include <memory>
#include <string>

#include "Cloud4Function/workers/ServiceRequest.h"

inline std::shared_ptr<ServiceCall> makeServiceCall(std::function<void(const platform::Value&)> result,
                                                    std::function<void(const std::string&)> error) {
  auto call = std::make_shared<ServiceCall>();
  call->result = std::move(result);
  call->error = std::move(error);
  return call;
}

// For the operations whose result block takes a flag.
inline std::shared_ptr<ServiceCall> makeServiceCall(std::function<void(bool)> flagResult,
                                                    std::function<void(const std::string&)> error) {
  std::function<void(const platform::Value&)> result;
  if (flagResult) result = [flagResult](const platform::Value& flag) { flagResult(flag.boolValue()); };
  return makeServiceCall(std::move(result), std::move(error));
}
