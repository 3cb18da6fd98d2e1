#pragma once
// The form fields of the service operations, as data: per service type the keys that follow the configure
// string and the queue number, each with where its value comes from. Types without a row here are not sent.

#include <string_view>
#include <vector>

enum class ServiceFieldValue {
  Parameter,  // the text of the operation's parameter named by the field
};

struct ServiceBodyField {
  std::string_view key;
  ServiceFieldValue value;
  std::string_view parameter;
};

struct ServiceBody {
  std::vector<ServiceBodyField> fields;
};

// The body of service type 0..62, or nullptr when the type has none here.
const ServiceBody* serviceBody(int syncType);
