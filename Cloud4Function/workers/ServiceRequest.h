#pragma once
// One request of a service operation as it went out, handed back with its outcome: the facade answers the
// call it belongs to from it, and can send the very same request again (after a region move or a renewed
// token) without reading anything the cloud sent back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"

// One call of a service operation: the caller's own callbacks, which every request sent for the call (the
// first, one sent again after a region move or a renewed token, the next page) carries. The final answer is
// given once; both callbacks are released after either has been called.
struct ServiceCall {
  std::function<void(const platform::Value&)> result;
  std::function<void(const std::string&)> error;
  // Region moves followed and whether a renewed token was tried, so that a cloud repeating itself still
  // ends in an answer.
  int redirects = 0;
  bool refreshed = false;

  void answer(const platform::Value& value) {
    auto [onResult, onError] = release();
    if (onResult) onResult(value);
  }
  void fail(const std::string& errorType) {
    auto [onResult, onError] = release();
    if (onError) onError(errorType);
  }
  // The account the call served signed out before its answer came: neither callback is called.
  void abandon() { release(); }
  // One page of an answer that comes in pages; the result callback stays for the next.
  void page(const platform::Value& value) {
    if (auto onResult = result) onResult(value);
  }

 private:
  std::pair<std::function<void(const platform::Value&)>, std::function<void(const std::string&)>> release() {
    return {std::exchange(result, nullptr), std::exchange(error, nullptr)};
  }
};

struct ServiceRequest {
  int syncType = 0;
  std::int64_t queueNumber = 0;
  // The cloud user id whose token the request carries (a device serial for type 16).
  std::string owner;
  // The owner the request's address was chosen for.
  platform::Value hostOwner;
  std::optional<std::string> name, password;
  platform::Value parameters;
  platform::Value storeArray;
  std::optional<std::string> productID;
  // Sent as "PID" by type 44.
  platform::Value pid;
  int downloadNubMax = 0;
  std::string appName;
  std::shared_ptr<ServiceCall> call;
  // The facade's first live account request when the request first went out (a request sent again keeps
  // it): another value at its answer means the account it served signed out since.
  std::uint64_t liveFrom = 0;

  // Written while the body is built: the rows a sync-log body sent and the access token it carried.
  int uploadNub = 0;
  std::optional<std::string> token;
};
