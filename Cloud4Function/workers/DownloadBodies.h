#pragma once
// The form body of a download request. Most data types ask for one page of the owner's records newer than
// the stored timestamp; the no-account types name the monitor serial instead of an account; the family
// download names the members it wants; the relation and care downloads add a JSON list of the kinds they
// want, each with its own timestamp; a few dormant types have forms of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/workers/DataRequest.h"
#include "platform/foundation/Value.h"

struct DownloadRequest : DataRequest {
  int pageSize = 50;
  // The care download (37): whose data, and which kinds of it.
  std::optional<std::string> careFriend;
  std::vector<std::string> careKinds;
  // The family download (74): the member entries asked for.
  platform::Value targetUsers;
};

// Reads the stored token and timestamps; runs off the main thread.
std::string downloadBody(DownloadRequest& request);
