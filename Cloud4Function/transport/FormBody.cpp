/*
 * Appends "&key=value" pairs, each value escaped, to the configure string, starting with the queue
 * number; add() returns the body itself so calls can be chained.
 */
#include "Cloud4Function/transport/FormBody.h"

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "platform/foundation/Json.h"

FormBody::FormBody(std::string_view configureString, std::int64_t queueNumber) : text_(configureString) {
  add("QueueNum", std::to_string(queueNumber));
}

FormBody& FormBody::add(std::string_view key, std::string_view value) {
  text_ += '&';
  text_ += key;
  text_ += '=';
  text_ += Cloud4CommonToolClass::URLSymbolConvert(value);
  return *this;
}

FormBody& FormBody::addJson(std::string_view key, const platform::Value& payload) {
  // A payload with no JSON form still writes its key, with an empty value.
  return add(key, platform::toJson(payload, true).value_or(""));
}
