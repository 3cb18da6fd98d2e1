#pragma once
// What a data request (a download page or an upload batch) carries, fixed when it starts, and the facts of it
// that its reply is handed back with.

#include <cstdint>
#include <optional>
#include <string>

#include "Cloud4Function/workers/ReservedReplyKeys.h"
#include "platform/foundation/Value.h"

struct DataRequest {
  int dataType = 0;
  // The cloud user id (or monitor serial) the request serves.
  std::string owner;
  std::string configureStr;
  std::int64_t queueNumber = 0;
  std::optional<std::string> name, password;
  // The access token the body carried; set while the body is built.
  std::optional<std::string> token;

  // Takes the request properties a data worker was given.
  template <class Worker>
  void takeFrom(const Worker& worker, int type, const std::string& dataOwner) {
    dataType = type;
    owner = dataOwner;
    configureStr = worker.configureStr;
    queueNumber = worker.queueNumber;
    name = worker.dataOwnerName;
    password = worker.dataOwnerPassword;
  }

  // "OldTokenKey", "UserNameKey" and "UserPasswordKey": what the reply handling renews a token or signs in
  // again with.
  ReservedReplyKeys speakFor(platform::Value& reply) const {
    ReservedReplyKeys keys(reply);
    keys.put("OldTokenKey", token).put("UserNameKey", name).put("UserPasswordKey", password);
    return keys;
  }
};
