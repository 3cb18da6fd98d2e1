#pragma once
// The asynchronous fetch of a signed request: sent on the HTTP client's background queue, answered on the
// main queue with the ticket (what was sent and what came back) and either the reply's body or why there
// is none. A reply whose status is not a success (a refused signature answers 401) is a failure.

#include <functional>
#include <optional>
#include <string>

#include "platform/net/HttpTypes.h"

namespace oauth {

struct Ticket {
  net::HttpRequest request;
  // None when nothing came back.
  std::optional<net::HttpResponse> response;
};

using Finished = std::function<void(const Ticket& ticket, const std::string& body)>;
using Failed = std::function<void(const Ticket& ticket, const net::HttpError& error)>;

void fetch(net::HttpRequest request, Finished finished, Failed failed);

}  // namespace oauth
