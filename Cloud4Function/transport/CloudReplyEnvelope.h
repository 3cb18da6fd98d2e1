#pragma once
// Reading a cloud reply's envelope: "ResultMessage" (the operation's result code), "Result" (whether the
// server answered the operation), "ReturnValue" (its payload) and the echoed "QueueNum". Numbers may arrive
// as numbers or as numeric text; a missing key, a null or a container reads as 0.

#include "platform/foundation/Value.h"

struct CloudReplyEnvelope {
  explicit CloudReplyEnvelope(const platform::Value& reply);

  // True when the reply parsed as a JSON object.
  bool present = false;
  long long resultMessage = 0;
  long long result = 0;
  platform::Value returnValue;
  platform::Value queueNum;

  // "Result" 1 or 2: the outcome is in "ResultMessage".
  bool answered() const { return result == 1 || result == 2; }
  // A field of "ReturnValue" ("ID", "RegionHost" ...); null when "ReturnValue" is not an object.
  const platform::Value& returned(std::string_view key) const;
};

// The integer value of a reply field: a number, or numeric text; anything else 0.
long long cloudReplyInteger(const platform::Value& value);
