#pragma once
// The token records of cloud user ids: {"Token": access token, "ReToken": refresh token, "ExpireTS": the
// expiry as the cloud sent it}, one per id under "Token<id>Key". They are secrets, so they live only in the
// keychain; fields are only ever added or replaced, and a record goes only when its account signs out.
// Safe from any thread (the request workers read tokens while building bodies).

#include <string>

#include "platform/foundation/Value.h"

class CloudTokenStore {
 public:
  // The record of the id: a dictionary, or null when none is stored.
  static platform::Value record(const std::string& userID);
  // Replaces the whole record; false when the keychain could not keep it.
  static bool save(const std::string& userID, const platform::Value& record);
  static void remove(const std::string& userID);

  // "Token" / "ReToken" of the record; "" when absent.
  static std::string accessToken(const std::string& userID);
  static std::string refreshToken(const std::string& userID);

  // Sets "Token" and "ReToken" from the values given when they are non-empty, keeping the other fields.
  // Answers whether a record was stored before.
  static bool mergeTokens(const std::string& userID, const std::string& token,
                          const std::string& refreshToken, const platform::Value& expires = {});
};
