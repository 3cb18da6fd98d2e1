#pragma once
// The form body of a cloud request: the configure string, "&QueueNum=" and the queue number, then the
// operation's fields. Every value goes through the cloud client's form-value escaping, so a peer's standard
// form decoder reads back exactly the text that was given, whatever characters it holds.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class FormBody {
 public:
  FormBody(std::string_view configureString, std::int64_t queueNumber);

  FormBody& add(std::string_view key, std::string_view value);
  // A JSON payload as the value of `key`, pretty-printed and escaped; a value with no JSON form (data,
  // dates) leaves the field empty.
  FormBody& addJson(std::string_view key, const platform::Value& payload);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
