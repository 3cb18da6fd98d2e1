/*
 * Reads the result codes and payload out of a parsed cloud reply.
 */
#include "Cloud4Function/transport/CloudReplyEnvelope.h"

long long cloudReplyInteger(const platform::Value& value) {
  if (value.isNumber() || value.isString()) return value.integerValue();
  return 0;
}

CloudReplyEnvelope::CloudReplyEnvelope(const platform::Value& reply) : present(reply.isDictionary()) {
  // A non-object reply keeps the defaults: not present, both codes 0 and null fields.
  if (!present) return;
  resultMessage = cloudReplyInteger(reply["ResultMessage"]);
  result = cloudReplyInteger(reply["Result"]);
  returnValue = reply["ReturnValue"];
  queueNum = reply["QueueNum"];
}

const platform::Value& CloudReplyEnvelope::returned(std::string_view key) const {
  return returnValue[key];
}
