#pragma once
// The road every cloud request takes, whichever worker sends it: the body is built off the main thread, the
// request goes out through the installed transport under a time limit kept on the main run loop
// ("cloud.requestTimeoutSeconds", 60 s unless configured), the reply is parsed off the main thread, and the
// outcome comes back on the main queue. Each request owns its own slots, so a worker may have several in
// flight; every request that is started is answered exactly once, by `replied` or by `failed`.

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

struct CloudRoadRequest {
  std::string url;
  // Runs off the main thread; answers the whole form body.
  std::function<std::string()> buildBody;
  // On the main queue: the reply when it parsed as a JSON object, null for anything else (an HTML error
  // page, an empty body, a JSON array), whatever the HTTP status.
  std::function<void(platform::Value reply)> replied;
  // On the main queue: the connection code of a failed request (CloudErrors.h), the road's time-out included.
  // A URL that cannot be opened fails with CloudConnectionCode::kBadURL.
  std::function<void(int connectionCode)> failed;
};

void sendOnCloudRoad(CloudRoadRequest request);

// The configured time limit of one request, in seconds.
double cloudRequestTimeLimit();
