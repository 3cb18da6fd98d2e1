#pragma once
// Writes a request's saved facts into its parsed reply under keys the cloud never sends, replacing whatever
// the reply held there; a fact that was absent removes the key, so a reply can never speak for the request.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class ReservedReplyKeys {
 public:
  explicit ReservedReplyKeys(platform::Value& reply) : reply_(reply) {}

  ReservedReplyKeys& put(std::string_view key, const std::optional<std::string>& fact) {
    return put(key, fact ? platform::Value(*fact) : platform::Value());
  }
  ReservedReplyKeys& put(std::string_view key, const platform::Value& fact) {
    if (fact.isNull()) {
      reply_.erase(key);
    } else {
      reply_.set(key, fact);
    }
    return *this;
  }

 private:
  platform::Value& reply_;
};
