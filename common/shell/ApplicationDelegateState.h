#pragma once
// What the application delegate keeps for the other subsystems: the record that the registration and
// sign-in screens fill while the registration runs, and the pending push entries that the home screen
// routes and the discover pages read and mark. Forgotten at every process reset. Main thread only.
//
// Pending entries are dictionaries with "hasRead" (0 unread, 1 read): a reading push's {"pushType", "userId",
// "dataId", "hasRead"}, an article push's {"dataId", "hasRead"}. Each push replaces all three arrays, so each
// holds at most the entry of the newest push; nullopt is an array never made.

#include <optional>

#include "platform/foundation/Value.h"

struct ApplicationDelegateState {
  platform::Value loginUserInfoDic = platform::Value::makeDictionary();
  std::optional<platform::Array> tempLearnArray;        // morning health tips ("养生早8点")
  std::optional<platform::Array> tempBPKnowledgeArray;  // blood-pressure knowledge ("血压知识")
  std::optional<platform::Array> tempBPMeasuringArray;  // a family member's (or the holder's) new reading

  static ApplicationDelegateState& shared();
};
