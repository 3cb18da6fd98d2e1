/*
 * Describes five service-side upload records as field tables: a dialogue message, a received
 * device, a satisfaction rating, a service status and a suggestion. Each accessor builds its
 * RecordKind once, in a function-local static, and returns that same object on every later call.
 * In each entry the first name is the cloud's key and the second the local dictionary's key.
 * F::changeType marks the place where the call's change type goes.
 */
#include "Cloud4Function/actionlog/records/RecordFrames.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;
constexpr auto kOptional = RecordField::Presence::Optional;

}  // namespace

const RecordKind& RecordKinds::dialogueMessage() {
  // The phone frame is joined first, so a dialogue message has the shared frame fields first, then
  // its receiver, content and sender. Its status is the only optional field.
  static const RecordKind kind{joinFields(phoneRecordFrame(), {
                                                                  F::copied("ToUserID", "toUserID"),
                                                                  F::copied("Content", "content"),
                                                                  F::copied("FromUserID", "fromUserID"),
                                                                  F::copied("Status", "status", kOptional),
                                                              })};
  return kind;
}

// The identifier keeps the local key "mDeviceId" as the cloud's key.
const RecordKind& RecordKinds::receivedDevice() {
  static const RecordKind kind{{
      F::copied("mDeviceId", "mDeviceId"),
      F::changeType("ChangeType"),
      F::copied("DeviceType", "deviceType"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timeZone"),
      F::copied("FwVer", "fwVer"),
      F::copied("HwVer", "hwVer"),
      F::copied("Manufacture", "manufacture"),
      F::copied("ModeNumber", "modeNumber"),
      F::copied("DeviceName", "deviceName"),
      F::copied("ProtocolString", "protocolString"),
      F::date("DeviceGetTime", "deviceGetTime"),
  }};
  return kind;
}

const RecordKind& RecordKinds::satisfactionRating() {
  // The local "userId" is sent under the cloud key "D_UserId". Every other field keeps its local
  // name with the first letter raised.
  static const RecordKind kind{{
      F::copied("D_UserId", "userId"),
      F::changeType("ChangeType"),
      F::copied("EvaluateContent", "evaluateContent"),
      F::copied("TimeZone", "timeZone"),
      F::date("EvaluateTime", "evaluateTime"),
      F::copied("EvaluateStarLevel", "evaluateStarLevel"),
  }};
  return kind;
}

// The service status and the suggestion carry no change type.
const RecordKind& RecordKinds::serviceStatus() {
  static const RecordKind kind{{
      F::copied("UserName", "userName"),
      F::date("StatusChangeTime", "statusChangeTime"),
      F::copied("TimeZone", "timeZone"),
      F::copied("Status", "status"),
  }};
  return kind;
}

const RecordKind& RecordKinds::suggestion() {
  static const RecordKind kind{{
      F::copied("Content", "content"),
      F::date("AskTime", "askTime"),
      F::copied("TimeZone", "timeZone", kOptional),
      F::copied("Type", "type", kOptional),
  }};
  return kind;
}
