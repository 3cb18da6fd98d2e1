/*
 * Turns one row of a body table into the text of a form body. writeServiceBody opens a FormBody
 * with the configure string and queue number, adds each field in table order with the value
 * valueOf finds for it, then adds the JSON payload from payloadOf under the row's payload key.
 * Values come from the request, the worker's settings, the run log and the action log, so building
 * a body reads files. Both helpers write back into the request: valueOf keeps the access token it
 * sent, and payloadOf keeps how many sync-log rows it sent.
 */
#include "Cloud4Function/workers/ServiceBodyWriter.h"

#include <utility>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/records/PortraitText.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/transport/FormBody.h"

namespace {

using platform::Value;

// What a single-record sync type sends while its owner has no sync log.
Value defaultSyncLogRecord(int syncType) {
  // Only types 5, 11, 13 and 14 have a zeroed record with fixed keys; any other type gets an empty
  // dictionary, so a SyncLogRecord payload is never null.
  switch (syncType) {
    case 5:
      return Value::makeDictionary({{"PlanSteps", 0}, {"PlanCalories", 0}, {"TS", 0}, {"PlanDistance", 0}});
    case 11:
      return Value::makeDictionary(
          {{"BottleId", 0}, {"StripCode", ""}, {"OpenDate", 0}, {"TimeZone", 0}, {"TS", 0}});
    case 13:
      return Value::makeDictionary({{"PlanWeight", 0}, {"TS", 0}});
    case 14:
      return Value::makeDictionary({{"PlanSleepTime", 0}, {"TS", 0}});
    default:
      return Value::makeDictionary();
  }
}

std::string valueOf(const ServiceBodyField& field, ServiceRequest& request) {
  // Looked up once through the const operator[], whatever the field's kind; only the Parameter,
  // ParameterInteger and Picture cases use it.
  const Value& parameter = std::as_const(request.parameters)[field.argument];
  switch (field.value) {
    case ServiceValue::Name:
      return request.name.value_or("");
    case ServiceValue::Password:
      return request.password.value_or("");
    case ServiceValue::Token: {
      std::string token = Cloud4CommonToolClass::commandGetTokenForUser(request.owner);
      // An empty token is still written, but request.token is left unset, so the reply's
      // "OldTokenKey" is removed rather than set to "".
      if (!token.empty()) request.token = token;
      return token;
    }
    case ServiceValue::PageSize:
      return std::to_string(request.downloadNubMax);
    case ServiceValue::Timestamp:
      // The key is derived from the sync type: type 3 reads the timestamp kept under data type
      // 10030.
      return std::to_string(
          Cloud4RunLogClass().getTimestampWithDataType(10000 + 10 * request.syncType, request.owner));
    case ServiceValue::Pid:
      return request.pid.stringValue();
    case ServiceValue::Product:
      return request.productID.value_or("");
    case ServiceValue::Owner:
      return request.owner;
    case ServiceValue::OwnerInteger:
      return std::to_string(Value(request.owner).integerValue());
    case ServiceValue::Constant:
      return std::string(field.argument);
    case ServiceValue::Parameter:
      return parameter.stringValue();
    case ServiceValue::ParameterInteger:
      return std::to_string(parameter.integerValue());
    case ServiceValue::Picture:
      // Anything but non-empty data, including a missing parameter, sends "".
      return parameter.isData() && !parameter.data().empty() ? portraitText(parameter.data()) : "";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

// The payload object; null when the request has none.
Value payloadOf(const ServiceBody& body, ServiceRequest& request) {
  switch (body.payload) {
    case ServicePayload::None:
      return {};
    case ServicePayload::Parameters:
      return request.parameters;
    case ServicePayload::ParametersInArray:
      // Null parameters give a null payload, not a one-element array holding null.
      return request.parameters.isNull() ? Value() : Value::makeArray({request.parameters});
    case ServicePayload::StoreArray:
      return request.storeArray;
    case ServicePayload::ParameterValue:
      return std::as_const(request.parameters)[body.payloadParameter];
    case ServicePayload::SyncLogRecord: {
      Value record = Cloud4GenerateLogClass().readActionLogWithSyncDataType(request.syncType, request.owner);
      // Anything other than a dictionary, including a missing log, falls back to the type's
      // default record.
      return record.isDictionary() ? record : defaultSyncLogRecord(request.syncType);
    }
    case ServicePayload::SyncLogRows: {
      Value rows = Cloud4GenerateLogClass().readActionLogWithSyncDataType(request.syncType, request.owner);
      // A missing log or a non-array counts as no rows: an empty array is sent and uploadNub
      // becomes 0; three rows set it to 3.
      if (!rows.isArray()) rows = Value::makeArray();
      request.uploadNub = static_cast<int>(rows.size());
      return rows;
    }
    case ServicePayload::OlderUserTimestamps:
      return Cloud4RunLogClass().getCloud3TSForUser(
          request.owner, Cloud4CommonToolClass::getAppTypeFromAppName(request.appName));
    case ServicePayload::OlderDeviceTimestamps:
      // The queue number is narrowed to int and used as the data type.
      return Cloud4RunLogClass().getCloud3TSForDevice(request.owner, static_cast<int>(request.queueNumber));
  }
  return {};
}

}  // namespace

std::string writeServiceBody(const ServiceBody& shape, const std::string& configureStr,
                             ServiceRequest& request) {
  // The configure string and queue number come first, then the fields in the order of the table
  // row.
  FormBody body(configureStr, request.queueNumber);
  for (const ServiceBodyField& field : shape.fields) {
    std::string value = valueOf(field, request);
    // Only fields marked optional are dropped when empty; any other empty value is still written
    // with its key.
    if (field.optional && value.empty()) continue;
    body.add(field.key, value);
  }
  // A row without a payload key sends no payload and never calls payloadOf, so no log file is read
  // for it.
  if (!shape.payloadKey.empty()) {
    Value payload = payloadOf(shape, request);
    // A null payload still writes its key, with an empty value.
    if (payload.isNull()) {
      body.add(shape.payloadKey, "");
    } else {
      body.addJson(shape.payloadKey, payload);
    }
  }
  return body.text();
}
