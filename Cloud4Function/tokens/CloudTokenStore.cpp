/*
 * Keeps each user id's token record as JSON text in the keychain under one service, with the
 * account "Token<id>Key"; every accessor reads the whole record afresh and every change writes it
 * whole.
 */
#include "Cloud4Function/tokens/CloudTokenStore.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Keychain.h"

namespace {

constexpr const char* kService = "NuvexaCloudToken";

std::string accountOf(const std::string& userID) {
  return "Token" + userID + "Key";
}

}  // namespace

platform::Value CloudTokenStore::record(const std::string& userID) {
  std::optional<std::string> stored = platform::Keychain::shared().get(kService, accountOf(userID));
  if (!stored) return {};
  std::optional<platform::Value> parsed = platform::parseJson(*stored);
  // Text that does not parse to a JSON object reads as no record.
  return parsed && parsed->isDictionary() ? *parsed : platform::Value();
}

bool CloudTokenStore::save(const std::string& userID, const platform::Value& record) {
  std::optional<std::string> text = platform::toJson(record);
  return text && platform::Keychain::shared().set(kService, accountOf(userID), *text);
}

void CloudTokenStore::remove(const std::string& userID) {
  platform::Keychain::shared().remove(kService, accountOf(userID));
}

std::string CloudTokenStore::accessToken(const std::string& userID) {
  return record(userID)["Token"].stringValue();
}

std::string CloudTokenStore::refreshToken(const std::string& userID) {
  return record(userID)["ReToken"].stringValue();
}

bool CloudTokenStore::mergeTokens(const std::string& userID, const std::string& token,
                                  const std::string& refreshToken, const platform::Value& expires) {
  platform::Value stored = record(userID);
  bool hadRecord = stored.isDictionary();
  platform::Value updated = hadRecord ? stored : platform::Value::makeDictionary();
  if (!token.empty()) updated.set("Token", token);
  if (!refreshToken.empty()) updated.set("ReToken", refreshToken);
  // An expiry whose integer value is not positive leaves any stored "ExpireTS" untouched.
  if (expires.integerValue() > 0) updated.set("ExpireTS", expires);
  // The save's result is not passed on: the answer says only whether a record existed before.
  save(userID, updated);
  return hadRecord;
}
