#pragma once
// Small readings of a service reply that several operations' answers share.

#include <string>

#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/transport/CloudReplyEnvelope.h"

// A value as text: strings and numbers as they read, nothing for a missing value.
inline std::string serviceReplyText(const platform::Value& value) {
  if (value.isNull()) return "";
  return value.isString() || value.isNumber() ? value.stringValue() : value.description();
}

// "ResultMessage" 100, or also 205 when `alsoAccepted`.
inline bool isServiceSuccess(const CloudReplyEnvelope& envelope, bool alsoAccepted) {
  return envelope.resultMessage == CloudResultCode::kSuccess ||
         (alsoAccepted && envelope.resultMessage == CloudResultCode::kAcceptedSuccess);
}

// The message code as the text an error callback receives.
inline std::string resultMessageText(const CloudReplyEnvelope& envelope) {
  return std::to_string(envelope.resultMessage);
}

// Cloud user ids are decimal digits; only such an id may name an owner's files.
inline bool isCloudUserID(const std::string& id) {
  return !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
}
