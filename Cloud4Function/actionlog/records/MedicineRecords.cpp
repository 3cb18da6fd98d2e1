/*
 * Declares the record kinds for a medicine taken and an insulin injection. Each is a
 * function-local static field table, built once and used by buildRecords under the default
 * FailsTheCall rule.
 */
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;

}  // namespace

const RecordKind& RecordKinds::medicineTaken() {
  // SourceID reads "pillID", the same local key that the own-medicine kind sends as PhoneDataID.
  static const RecordKind kind{{
      F::copied("PhoneDataID", "pillRecordID"),
      F::date("LastChangeTime", "pillModifyDate"),
      F::changeType("ChangeType"),
      F::copied("Name", "pillRecordName"),
      F::copied("Quantity", "pillRecordNumber"),
      F::date("MeasureTime", "pillRecordDate"),
      F::noteText("Note", "pillRecordNote"),
      F::copied("SourceID", "pillID"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::date("PhoneCreateTime", "createDate"),
  }};
  return kind;
}

// "Medicine" is a local key with a capital first letter.
const RecordKind& RecordKinds::insulinInjected() {
  // InjectionSpeed is always 1, whatever the local record holds, and Note is always present.
  static const RecordKind kind{{
      F::copied("PhoneDataID", "insulinID"),
      F::date("LastChangeTime", "insulinModifyDate"),
      F::changeType("ChangeType"),
      F::copied("Name", "insulinName"),
      F::copied("Number", "insulinNumber"),
      F::date("MeasureTime", "inputDate"),
      F::noteText("Note", "insulinNote"),
      F::copied("MTimeType", "mealPoint"),
      F::copied("Medicine", "Medicine"),
      F::fixed("InjectionSpeed", 1),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::date("PhoneCreateTime", "createDate"),
  }};
  return kind;
}
