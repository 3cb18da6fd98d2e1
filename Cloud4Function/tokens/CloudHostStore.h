#pragma once
// The hosts the cloud handed out, kept in the user defaults as URL prefixes: per data owner under
// "ServerKey-<owner>" (the owner 0 or "" reads and writes "TempServerKey", the best host of the host list
// "BestHostKey") and the host of the store operations under "StoreServerKey". What may be kept is decided by
// the caller (CloudHostPolicy).

#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class CloudHostStore {
 public:
  // The owner's key name: the owner's text, "TempServerKey" for the number 0, an empty text or anything that
  // is neither text nor number.
  static std::string ownerKey(const platform::Value& owner);

  void save(const std::string& host, const platform::Value& owner);
  std::optional<std::string> host(const platform::Value& owner) const;
  void saveStoreHost(const std::string& host);
  std::optional<std::string> storeHost() const;

 private:
  std::mutex saving_;
};
