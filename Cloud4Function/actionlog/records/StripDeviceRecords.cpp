/*
 * Describes, as field tables, the upload records of strip bottles, the bound strip, the bound
 * device, the device set time and the upgrade consent. The strip-bottle run comes from stripBottle
 * and is extended by bottleCountRow, so the two count rows and the bound strip share its keys and
 * their order. Each accessor builds its RecordKind once, in a function-local static. Kinds given
 * kLeftOut drop an incomplete local record instead of sending it.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;
constexpr auto kOptional = RecordField::Presence::Optional;
constexpr auto kLeftOut = IncompleteRecord::IsLeftOut;

// A strip bottle as the cloud keys it ("BottleId", the number as text).
std::vector<RecordField> stripBottle() {
  // Returns a new vector on each call, so each joinFields caller starts from its own copy of the
  // run.
  return {
      F::date("OpenDate", "openDate"),
      F::copied("TimeZone", "timeZone"),
      F::derived("BottleId", derive::nonZeroNumberText("bottleID")),
      F::copied("StripCode", "stripCode").when(accept::nonEmptyText),
  };
}

// The fields of both strip-bottle count rows.
std::vector<RecordField> bottleCountRow() {
  return joinFields(stripBottle(), {F::date("StripTS", "stripDate")});
}

}  // namespace

const RecordKind& RecordKinds::stripBottleCount() {
  // The "DataID" comes from derive::newIdentifier rather than from a local key. "ReduceLeft" may
  // be absent.
  static const RecordKind kind{joinFields(bottleCountRow(),
                                          {
                                              F::derived("DataID", derive::newIdentifier()),
                                              F::copied("ReduceLeft", "reduceLeft", kOptional),
                                          }),
                               kLeftOut};
  return kind;
}

const RecordKind& RecordKinds::stripBottleCountSet() {
  // Differs from stripBottleCount only in its tail: it has no "DataID", and an optional
  // "StripNumber" takes the place of "ReduceLeft".
  static const RecordKind kind{
      joinFields(bottleCountRow(), {F::copied("StripNumber", "stripNumber", kOptional)}), kLeftOut};
  return kind;
}

// "DeviceType", "TimeOfAppSetLow" and "mDeviceId" are spelled as the local record spells them.
const RecordKind& RecordKinds::deviceSetTime() {
  static const RecordKind kind{{
                                   F::copied("DeviceType", "DeviceType"),
                                   F::copied("TimeZone", "timeZone"),
                                   F::derived("TimeOfAppSetLow", derive::dateOrZero("TimeOfAppSetLow")),
                                   F::copied("mDeviceId", "mDeviceId"),
                               },
                               kLeftOut};
  return kind;
}

// Takes the strip-bottle run without the "StripTS" date. Its time "TS" comes from the local
// "binedTS" and must pass accept::nonZeroInt.
const RecordKind& RecordKinds::boundStrip() {
  static const RecordKind kind{
      joinFields(stripBottle(), {F::copied("TS", "binedTS").when(accept::nonZeroInt)})};
  return kind;
}

// Carries its own change type, read from the local record. The local key "firewareVersion" is spelled so.
const RecordKind& RecordKinds::boundDevice() {
  // The identifier and type must be non-empty text, "ChangeType" a positive int and "TS" a
  // positive integer. The five detail fields may be absent. The local "modelNumber" goes out as
  // "ModeNumber", the same cloud key that receivedDevice uses.
  static const RecordKind kind{{
      F::copied("mDeviceId", "mDeviceId").when(accept::nonEmptyText),
      F::copied("DeviceType", "deviceType").when(accept::nonEmptyText),
      F::copied("DeviceName", "deviceName", kOptional),
      F::copied("FwVer", "firewareVersion", kOptional),
      F::copied("HwVer", "hardwareVersion", kOptional),
      F::copied("ModeNumber", "modelNumber", kOptional),
      F::copied("Manufacture", "manufacture", kOptional),
      F::copied("ProtocolString", "protocolString", kOptional),
      F::copied("ChangeType", "changeType").when(accept::positiveInt),
      F::copied("TS", "TS").when(accept::positiveInteger),
  }};
  return kind;
}

// The consent itself is the call's change type; the time is that of building.
const RecordKind& RecordKinds::upgradeConsent() {
  // "MAC", "Model" and "LatestVersion" are all required as non-empty text. With kLeftOut, a local
  // record that lacks any of them gives no record.
  static const RecordKind kind{{
                                   F::copied("MAC", "MAC").when(accept::nonEmptyText),
                                   F::copied("Model", "Model").when(accept::nonEmptyText),
                                   F::copied("LatestVersion", "LatestVersion").when(accept::nonEmptyText),
                                   F::changeType("Agree"),
                                   F::derived("TS", derive::now()),
                               },
                               kLeftOut};
  return kind;
}
