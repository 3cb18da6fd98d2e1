// The answers of the service operations once the dispatcher has let a reply through ("Result" 1 or 2): which
// reply counts as success for each operation and what its caller is handed either way.

#include <map>
#include <string_view>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceDelegateRoutes.h"
#include "Cloud4Function/serviceops/ServiceReplies.h"

namespace {

using platform::Value;

// Operation 12 is the periodic user-device sync; after an accepted reply, trimAcceptedDeviceRows
// deletes that operation's rows from the owner's action log.
constexpr int kUserDeviceSyncType = 12;
// Operation 17 takes the delegate path, and it counts as a success only when "UploadResult" in its
// ReturnValue is also 100.
constexpr int kAudioUploadSyncType = 17;
// Operation 18 has no delegate and is answered in answerBlockReply, where a failing "UploadResult"
// is passed on with a "1" in front of it.
constexpr int kShareUploadSyncType = 18;
// After operation 21 succeeds, this data type is registered as a no-account type for the bound
// device.
constexpr int kNetDeviceDataType = 29;

// Decides whether a block operation's reply counts as accepted; ReturnValueIsOne ignores
// "ResultMessage" entirely.
enum class Accept {
  Message100,        // "ResultMessage" 100
  Message100Or205,   // 100 or 205
  ReturnValueIsOne,  // "ReturnValue" 1, whatever the message
};

// Decides the value the result callback receives once a reply is accepted.
enum class Give {
  ReturnValue,
  ReturnValueText,
  ResultMessage,
  Yes,
  Field,  // the named field of "ReturnValue"
};

// Decides the text the error callback receives when a reply is not accepted.
enum class Otherwise {
  ResultMessage,    // the message code as text
  Refused,          // "104"
  ReturnValueText,  // "ReturnValue" as text
  NoValue,          // an empty text
};

// One table row per block operation; answerBlockReply reads nothing else to answer the operations
// that have no case of their own.
struct BlockAnswer {
  Accept accept;
  Give give;
  Otherwise otherwise = Otherwise::ResultMessage;
  // Read only when give is Give::Field, as the key looked up inside "ReturnValue".
  std::string_view field = {};
  // Success also needs the value given to be an array.
  bool needsArray = false;
};

// The map is built once on first use; an operation with no row here and no case above gets neither
// callback from answerBlockReply.
const std::map<int, BlockAnswer>& blockAnswers() {
  using A = Accept;
  using G = Give;
  using O = Otherwise;
  // Row 23, for example: a 205 reply whose ReturnValue is a dictionary is accepted, but it fails
  // the array check and reaches the error callback as kRefused.
  static const std::map<int, BlockAnswer> table = {
      {21, {A::Message100Or205, G::ReturnValue}},
      {22, {A::Message100Or205, G::ReturnValue}},
      {23, {A::Message100Or205, G::ReturnValue, O::Refused, {}, true}},
      {26, {A::Message100, G::ReturnValue, O::Refused, {}, true}},
      {28, {A::Message100Or205, G::ReturnValue}},
      {29, {A::Message100Or205, G::ReturnValue}},
      {30, {A::Message100Or205, G::Yes}},
      {31, {A::Message100Or205, G::ReturnValue}},
      {32, {A::Message100Or205, G::ReturnValue}},
      {34, {A::Message100Or205, G::Yes}},
      {35, {A::Message100Or205, G::Yes}},
      {36, {A::Message100Or205, G::Yes}},
      {37, {A::Message100Or205, G::Yes}},
      {38, {A::Message100Or205, G::Field, O::ResultMessage, "AddresItem"}},
      {39, {A::Message100Or205, G::ReturnValue}},
      {40, {A::Message100Or205, G::ReturnValue}},
      {41, {A::Message100Or205, G::ReturnValue}},
      {42, {A::Message100Or205, G::ReturnValue}},
      {43, {A::Message100Or205, G::Field, O::ResultMessage, "Encryption"}},
      {44, {A::Message100Or205, G::ReturnValue}},
      {45, {A::Message100Or205, G::Yes, O::NoValue}},
      {47, {A::Message100, G::Field, O::Refused, "Data", true}},
      {48, {A::Message100, G::ResultMessage}},
      {49, {A::Message100, G::ReturnValue}},
      {50, {A::Message100, G::ReturnValueText}},
      {51, {A::Message100, G::ReturnValue}},
      {52, {A::Message100, G::ReturnValue}},
      {53, {A::Message100, G::ReturnValue}},
      {54, {A::Message100, G::ResultMessage}},
      {55, {A::Message100, G::ReturnValueText}},
      {56, {A::Message100, G::ReturnValue}},
      {57, {A::Message100, G::ReturnValue}},
      {58, {A::Message100, G::ReturnValue}},
      {59, {A::Message100, G::ReturnValue}},
      {60, {A::Message100, G::ReturnValue}},
      {61, {A::ReturnValueIsOne, G::Yes, O::ReturnValueText}},
      {62, {A::ReturnValueIsOne, G::Yes, O::ReturnValueText}},
  };
  return table;
}

// The members' tokens of a family download; the creator's own entry is left out, so the creator's token
// record is never replaced from the member list.
void keepMemberTokens(const Value& family) {
  // The ids are compared as text, so a numeric createrId 7 matches an mberId of "7".
  std::string creator = serviceReplyText(family["createrId"]);
  platform::Array members = family["mbData"].array();
  for (auto member = members.begin(); member != members.end(); ++member) {
    if (serviceReplyText((*member)["mberId"]) == creator) {
      // The loop stops right after erase, because erase invalidates the iterator; only the first
      // entry matching the creator is removed.
      members.erase(member);
      break;
    }
  }
  // The saved list holds every member except the creator's entry.
  Cloud4CommonToolClass::DVXcommandSaveTokenWithInfo(members);
}

// A care request is refused for a kind of data when the cloud says 2 or 4 for it.
bool careRequestGranted(const Value& returnValue) {
  // If either kind of data reads 2 or 4, the request is refused; for example, FollowResult 1 with
  // ShareResult 4 gives false.
  for (const char* key : {"FollowResult", "ShareResult"}) {
    long long result = cloudReplyInteger(returnValue[key]);
    if (result == 2 || result == 4) return false;
  }
  return true;
}

}  // namespace

// Timestamp, host list, store host and paged operations have their own readers; any other
// operation goes to its delegate route if it has one, and to the block table if not.
void NXCloud4CoreClass::answerServiceReply(const Value& reply, const ServiceRequest& request) {
  switch (request.syncType) {
    case 15:
    case 16:
      answerTimestampReply(reply, request);
      return;
    case 20:
      answerHostListReply(reply, request);
      return;
    case 27:
      answerStoreHostReply(reply, request);
      return;
    case 33:
    case 46:
      answerPagedReply(reply, request);
      return;
    default:
      break;
  }
  if (serviceDelegateRoute(request.syncType)) {
    answerDelegateReply(reply, request);
  } else {
    answerBlockReply(reply, request);
  }
}

// A reply with "ResultMessage" 100 or 205 counts as a success here.
void NXCloud4CoreClass::answerDelegateReply(const Value& reply, const ServiceRequest& request) {
  const int syncType = request.syncType;
  const ServiceDelegateRoute& route = *serviceDelegateRoute(syncType);
  CloudReplyEnvelope envelope(reply);
  const bool success = isServiceSuccess(envelope, true);

  // An audio upload succeeds only with a success code, a dictionary ReturnValue and an
  // "UploadResult" of 100; with a code of 100 and "UploadResult" 3, it fails with "3".
  if (syncType == kAudioUploadSyncType) {
    Value queueNub(request.queueNumber);
    const Value& uploadResult = envelope.returned("UploadResult");
    if (success && envelope.returnValue.isDictionary() && cloudReplyInteger(uploadResult) == 100) {
      route.success(*this, envelope.returnValue, queueNub, request.owner);
    } else {
      bool described = success && envelope.returnValue.isDictionary();
      route.failed(*this, described ? serviceReplyText(uploadResult) : CloudErrorType::kRefused, queueNub,
                   request.owner);
    }
    return;
  }

  // The failure text is the message code, for example "300"; the queue number passed on is the one
  // the reply carries.
  if (!success) {
    route.failed(*this, resultMessageText(envelope), envelope.queueNum, request.owner);
  } else if (syncType == 2 || syncType == 3) {
    // The monitor the request named goes with the answer.
    Value bound = envelope.returnValue.isDictionary() ? envelope.returnValue : Value::makeDictionary();
    // The request's "mac" replaces any "mac" in the reply.
    bound.set("mac", request.parameters["mac"]);
    route.success(*this, bound, envelope.queueNum, request.owner);
  } else {
    route.success(*this, envelope.returnValue, envelope.queueNum, request.owner);
  }

  // This runs after either delegate callback, because the trimming checks for success itself.
  trimAcceptedDeviceRows(reply, request);
  // Periodic operations are scheduled again whether or not the reply succeeded.
  if (syncType == 5 || (syncType >= 11 && syncType <= 14)) scheduleServiceSync(syncType);
}

// Rows are deleted only when the reply was answered and carried 100 or 205.
void NXCloud4CoreClass::trimAcceptedDeviceRows(const Value& reply, const ServiceRequest& request) {
  CloudReplyEnvelope envelope(reply);
  // The rows the cloud accepted leave the owner's log, so they are not sent again.
  if (request.syncType == kUserDeviceSyncType && envelope.answered() && isServiceSuccess(envelope, true))
    generateLogClass_.deleteActionLogWithSyncDataType(kUserDeviceSyncType, request.owner, request.uploadNub);
}

void NXCloud4CoreClass::answerBlockReply(const Value& reply, const ServiceRequest& request) {
  ServiceCall& call = *request.call;
  CloudReplyEnvelope envelope(reply);
  const Value& returned = envelope.returnValue;
  const long long message = envelope.resultMessage;

  switch (request.syncType) {
    // A share upload hands over its ReturnValue only when "UploadResult" is 100; an "UploadResult"
    // of 7 fails with "17".
    case kShareUploadSyncType: {
      const Value& uploadResult = envelope.returned("UploadResult");
      if (!isServiceSuccess(envelope, true) || !returned.isDictionary()) {
        call.fail(CloudErrorType::kRefused);
      } else if (cloudReplyInteger(uploadResult) == 100) {
        call.answer(returned);
      } else {
        call.fail("1" + serviceReplyText(uploadResult));
      }
      return;
    }
    // Operation 24 answers true or false from careRequestGranted; on failure, only codes 300 and
    // 301 pass through as text, and any other code becomes kRefused.
    case 24:
      if (isServiceSuccess(envelope, true)) {
        call.answer(Value(careRequestGranted(returned)));
      } else {
        call.fail(message == 300 || message == 301 ? resultMessageText(envelope) : CloudErrorType::kRefused);
      }
      return;
    // Operation 25 is also answered true, not failed, when the message is 232 or 300.
    case 25:
      if (isServiceSuccess(envelope, true)) {
        call.answer(Value(cloudReplyInteger(returned) == 1));
      } else if (message == 232 || message == 300) {
        call.answer(Value(true));
      } else {
        call.fail(CloudErrorType::kRefused);
      }
      return;
    default:
      break;
  }

  auto found = blockAnswers().find(request.syncType);
  if (found == blockAnswers().end()) return;
  const BlockAnswer& rule = found->second;
  // For ReturnValueIsOne rows (61, 62), a ReturnValue of 0 is not accepted, and the error callback
  // gets "0".
  bool accepted = rule.accept == Accept::ReturnValueIsOne
                      ? cloudReplyInteger(returned) == 1
                      : isServiceSuccess(envelope, rule.accept == Accept::Message100Or205);
  // The value is built before acceptance is checked, but it reaches the caller only when the reply
  // is accepted.
  Value given;
  switch (rule.give) {
    case Give::ReturnValue:
      given = returned;
      break;
    case Give::ReturnValueText:
      given = serviceReplyText(returned);
      break;
    case Give::ResultMessage:
      given = Value(message);
      break;
    case Give::Yes:
      given = Value(true);
      break;
    case Give::Field:
      given = returned[rule.field];
      break;
  }
  // The array check applies only to accepted replies; rows 23 and 26 check ReturnValue itself, and
  // row 47 checks its "Data" field.
  if (accepted && rule.needsArray && !given.isArray()) {
    call.fail(CloudErrorType::kRefused);
    return;
  }
  if (!accepted) {
    switch (rule.otherwise) {
      case Otherwise::ResultMessage:
        call.fail(resultMessageText(envelope));
        break;
      case Otherwise::Refused:
        call.fail(CloudErrorType::kRefused);
        break;
      case Otherwise::ReturnValueText:
        call.fail(serviceReplyText(returned));
        break;
      case Otherwise::NoValue:
        // Row 45 fails with an empty text instead of the message code.
        call.fail("");
        break;
    }
    return;
  }
  call.answer(given);

  // The device is taken from the request's "MAC" parameter and is added only when the reply's
  // array is not empty.
  if (request.syncType == 21 && !returned.array().empty()) {
    // The bound device's data is fetched without an account from now on; it is the device this request
    // bound, whatever the reply lists.
    std::string device = request.parameters["MAC"].stringValue();
    if (!device.empty()) cloudCommandAddAnomityDataType(kNetDeviceDataType, device);
  }
  // Operation 57 saves the member tokens after the caller has already been answered.
  if (request.syncType == 57) keepMemberTokens(returned);
}
