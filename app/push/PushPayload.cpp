/*
 * Parses a push's JSON payload text into its fields, and renders a device token as lower-case
 * hexadecimal.
 */
#include "app/push/PushPayload.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"

std::optional<PushPayload> readPushPayload(const platform::Value& userInfo) {
  const platform::Value& text = userInfo["payload"];
  if (!text.isString()) return std::nullopt;
  std::optional<platform::Value> document = platform::parseJson(text.string());
  if (!document || !document->isDictionary()) return std::nullopt;
  const platform::Value& payload = *document;
  // A missing or non-text pushType becomes empty; the other three fields hold whatever values the
  // document has under those keys, unchecked.
  return PushPayload{payload["pushType"].isString() ? payload["pushType"].string() : std::string(),
                     payload["userId"], payload["OtherInfo"], payload["OtherInfoKey"]};
}

std::string deviceTokenText(const platform::Data& token) {
  return platform::hexLower(token);
}
