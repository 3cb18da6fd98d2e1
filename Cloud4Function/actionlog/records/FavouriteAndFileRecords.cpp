/*
 * Declares three cloud record kinds whose tables are written out in full rather than joined to a
 * frame: a favourite sport, the user's own medicine, and an audio or image file. Each table is a
 * function-local static built once and given to buildRecords under the default FailsTheCall rule.
 */
#include "Cloud4Function/actionlog/records/FieldDerivations.h"
#include "Cloud4Function/actionlog/records/RecordKinds.h"

namespace {

using F = RecordField;

}  // namespace

// LastStartTime and LastEndTime both depend on "sportTime". When it is not a date, both are
// missing and the call fails.
const RecordKind& RecordKinds::favouriteSport() {
  static const RecordKind kind{{
      F::copied("PhoneDataID", "favoriteSportID"),
      F::copied("AmountTimeSpan", "amountSportTime"),
      F::date("LastStartTime", "sportTime"),
      F::derived("LastEndTime", derive::sportEnd("sportTime", "amountSportTime")),
      F::date("PhoneCreateTime", "timeStamp"),
      F::derived("SourceKind", derive::customSourceKind("sourceKind")),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "inputTimeStamp"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
  }};
  return kind;
}

// The medicine's picture is never sent, only its time, under the cloud's key "pillImage_TS".
const RecordKind& RecordKinds::ownMedicine() {
  // The fixed empty PillImage is always present, so that field can never fail the call.
  static const RecordKind kind{{
      F::copied("PhoneDataID", "pillID"),
      F::date("LastChangeTime", "pillModifyDate"),
      F::changeType("ChangeType"),
      F::copied("PillName", "pillName"),
      F::fixed("PillImage", ""),
      F::date("pillImage_TS", "pillImageDate"),
      F::copied("Information", "pillInformation"),
      F::copied("Price", "pillPrice"),
      F::copied("BuyAddress", "pillAddress"),
      F::copied("Company", "pillCompany"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::date("PhoneCreateTime", "createDate"),
  }};
  return kind;
}

// A deleted file is told by its identifiers alone; every other change sends the file's bytes.
const RecordKind& RecordKinds::audioOrImageFile() {
  // File is the Base64 text of the bytes, so an empty or non-data value counts as missing. Any
  // change other than a deletion that has no bytes therefore fails the call. MechineDeviceID may
  // be absent for any change.
  static const RecordKind kind{{
      F::date("PhoneCreateTime", "phoneCreateTime"),
      F::date("LastChangeTime", "lastChangeTime"),
      F::copied("FileID", "fileID"),
      F::copied("FileType", "fileType"),
      F::copied("PhoneDataID", "phoneDataID"),
      F::changeType("ChangeType"),
      F::derived("File", derive::base64Text("file"), RecordField::Presence::RequiredUnlessDeleted),
      F::copied("MechineDeviceID", "mechineDeviceID", RecordField::Presence::Optional),
  }};
  return kind;
}
