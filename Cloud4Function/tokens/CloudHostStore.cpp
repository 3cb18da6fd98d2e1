/*
 * Stores the cloud's per-owner hosts and the store host in the standard user defaults, passing
 * each through URLDecodeSymbolConvert and synchronizing at once; reads treat a missing or empty
 * entry as none.
 */
#include "Cloud4Function/tokens/CloudHostStore.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kStoreServerKey = "StoreServerKey";

std::optional<std::string> storedText(const std::string& key) {
  std::optional<std::string> value = platform::UserDefaults::standard().string(key);
  // An empty stored string counts as absent.
  if (!value || value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string CloudHostStore::ownerKey(const platform::Value& owner) {
  std::string text = owner.isString() || owner.isNumber() ? owner.stringValue() : "";
  // Example: the owner 42 gives "42", while the number 0 and an empty text give "TempServerKey".
  if (text.empty() || (owner.isNumber() && owner.doubleValue() == 0)) return "TempServerKey";
  return text;
}

void CloudHostStore::save(const std::string& host, const platform::Value& owner) {
  // An empty host is ignored, leaving the stored one in place.
  if (host.empty()) return;
  // Serializes concurrent saves of owner hosts.
  std::lock_guard lock(saving_);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString("ServerKey-" + ownerKey(owner), Cloud4CommonToolClass::URLDecodeSymbolConvert(host));
  defaults.synchronize();
}

std::optional<std::string> CloudHostStore::host(const platform::Value& owner) const {
  return storedText("ServerKey-" + ownerKey(owner));
}

void CloudHostStore::saveStoreHost(const std::string& host) {
  if (host.empty()) return;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(kStoreServerKey, Cloud4CommonToolClass::URLDecodeSymbolConvert(host));
  defaults.synchronize();
}

std::optional<std::string> CloudHostStore::storeHost() const {
  return storedText(kStoreServerKey);
}
