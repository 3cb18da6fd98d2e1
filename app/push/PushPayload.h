#pragma once
// What a push notification carries: under "payload" a JSON text whose top level is an object, with the
// push's type, the person who measured, the reading or article it is about and the article's kind. And the
// device token as the cloud keeps it.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

inline constexpr char kPushMeasure[] = "PUSH_MEASURE";  // a family member (or the holder) measured
inline constexpr char kPushArticle[] = "PUSH_YSZBD";    // a new health article is out
// "OtherInfoKey" of an article push.
inline constexpr int kPushMorningTip = 1;
inline constexpr int kPushBloodPressureKnowledge = 2;

struct PushPayload {
  std::string pushType;
  platform::Value userId;        // a reading push: the cloud user number of whoever measured
  platform::Value otherInfo;     // the reading's identifier, or the article's
  platform::Value otherInfoKey;  // an article push: its kind
};

// nullopt when the notification has no readable payload.
std::optional<PushPayload> readPushPayload(const platform::Value& userInfo);

// The token's bytes as lower-case hexadecimal digits, without brackets or spaces.
std::string deviceTokenText(const platform::Data& token);
