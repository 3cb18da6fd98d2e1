#include "Cloud4Function/actionlog/conversion/OlderRecordKinds.h"
#include "Cloud4Function/actionlog/conversion/OlderRecordValues.h"
#include "Cloud4Function/actionlog/records/FieldDerivations.h"

namespace {

using F = RecordField;
using olderValue::joined;
using olderValue::Time;
constexpr auto kOptional = RecordField::Presence::Optional;
constexpr auto kLeftOut = IncompleteRecord::IsLeftOut;

// A test-strip bottle: opened at a readable time, a bottle number other than 0 (sent as its text) and a
// strip code.
std::vector<RecordField> stripBottle() {
  return {
      F::derived("OpenDate", olderValue::dateText("OpenDate", Time::AtLeastOne)),
      F::copied("TimeZone", "TimeZone"),
      F::derived("BottleId", derive::nonZeroNumberText("BottleId")),
      F::copied("StripCode", "StripCode").when(accept::nonEmptyText),
  };
}

}  // namespace

const RecordKind& OlderRecordKinds::boundStrip() {
  static const RecordKind kind{joined({stripBottle(), {F::copied("TS", "TS").when(accept::nonZeroInt)}}),
                               kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::stripsLeft() {
  static const RecordKind kind{joined({stripBottle(),
                                       {
                                           F::copied("DataID", "DataID").when(accept::nonEmptyText),
                                           F::copied("ReduceLeft", "ReduceLeft", kOptional),
                                       }}),
                               kLeftOut};
  return kind;
}

const RecordKind& OlderRecordKinds::stripCountSetting() {
  static const RecordKind kind{
      joined({stripBottle(),
              {
                  F::copied("StripNumber", "StripNumber", kOptional),
                  F::derived("StripTS", olderValue::dateText("StripTS", Time::AtLeastOne)),
              }}),
      kLeftOut};
  return kind;
}

// The older values as they are, except that a set time kept as a date goes as its whole seconds, the form in
// which the current rows of this type are queued.
const RecordKind& OlderRecordKinds::lowDeviceTime() {
  static const RecordKind kind{
      joined({copiedUnderTheirKeys({"DeviceType", "TimeZone", "mDeviceId"}),
              {F::derived("TimeOfAppSetLow", olderValue::copiedWithDateAsSeconds("TimeOfAppSetLow"))}}),
      kLeftOut};
  return kind;
}
