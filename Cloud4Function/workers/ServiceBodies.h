#pragma once
// The form bodies of the 63 service operations, as data: per service type the fields that follow the
// configure string and the queue number, each with where its value comes from, and the JSON payload that ends
// the body as the value of its last key. Every value is form-escaped when the body is written.

#include <string_view>
#include <vector>

enum class ServiceValue {
  Name,              // the account name
  Password,          // the account password as given
  Token,             // the access token of the request's owner
  PageSize,          // the download page size
  Timestamp,         // the owner's download timestamp kept under 10000 + 10 x the service type
  Pid,               // the worker's "TS" value
  Product,           // the product, order, coupon, address or payment value of the store operations
  Owner,             // the request's owner (a device serial for type 16)
  OwnerInteger,      // the request's owner read as a decimal integer
  Constant,          // the text named by the field
  Parameter,         // the text of the parameter named by the field
  ParameterInteger,  // the integer value of the parameter named by the field
  Picture,  // Base64 of the PNG form of the picture bytes in the named parameter; "" without a picture
};

enum class ServicePayload {
  None,
  Parameters,             // the parameters as an object
  ParametersInArray,      // a one-element array holding the parameters
  StoreArray,             // the worker's array
  ParameterValue,         // the value of the parameter named by the body
  SyncLogRecord,          // the owner's sync-log record, else the type's default record
  SyncLogRows,            // the owner's sync-log rows, else none; their count is the request's upload count
  OlderUserTimestamps,    // the owner's timestamps of the previous cloud generation
  OlderDeviceTimestamps,  // the serial's timestamps of that generation for the data type in the queue number
};

struct ServiceBodyField {
  std::string_view key;
  ServiceValue value;
  // The parameter (or the constant text) the value comes from.
  std::string_view argument = {};
  // Left out of the body when its value is empty.
  bool optional = false;
};

struct ServiceBody {
  std::vector<ServiceBodyField> fields;
  // The key whose value the payload is; empty for a body without one.
  std::string_view payloadKey = {};
  ServicePayload payload = ServicePayload::None;
  std::string_view payloadParameter = {};

  // Whether the request speaks for an account: it carries the access token of its owner.
  bool speaksForAnAccount() const;
};

// The body of service type 0..62; nullptr for any other number.
const ServiceBody* serviceBody(int syncType);
