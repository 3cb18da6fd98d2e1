/*
 * Holds the field run that opens records kept on the phone, built once on the first call and
 * returned by reference to every caller.
 */
#include "Cloud4Function/actionlog/records/RecordFrames.h"

const std::vector<RecordField>& phoneRecordFrame() {
  using F = RecordField;
  static const std::vector<RecordField> frame = {
      F::copied("PhoneDataID", "dataID"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "lastChangeTime"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timeZone"),
      F::date("PhoneCreateTime", "phoneCreateTime"),
  };
  return frame;
}
