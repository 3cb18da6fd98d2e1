/*
 * Builds the favourite-sport (type 14), own-medicine (type 15) and file (types 34 and 35) record
 * cases. Each case pairs an input array of phone-side dictionaries, with lower-case keys and Date
 * times, with the upload records expected from it, which use capitalised keys and whole-second
 * integer times. Each kind has one helper that builds a complete item and, where the item has
 * output, one that builds its matching record. Cases derive their variants from these helpers with
 * with and without. A case that gives no expected array, file name or change type leaves those
 * fields at RecordCase's defaults.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Data;
using platform::Date;
using platform::Value;

// A favourite sport last done 1,000,000 s after 1970.
Value favouriteSport(const Value& minutes, const Value& sourceKind) {
  // Only minutes and sourceKind vary. The times carry fractions so that the record shows them cut
  // to whole seconds: 1434326000.9 becomes 1434326000, so the fraction is dropped rather than
  // rounded.
  return Value::makeDictionary({{"favoriteSportID", "fs-1"},
                                {"amountSportTime", minutes},
                                {"sportTime", Date{1000000.4}},
                                {"timeStamp", Date{1434326000.9}},
                                {"sourceKind", sourceKind},
                                {"inputTimeStamp", Date{1434330000.2}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8}});
}

Value favouriteSportRecord(const Value& minutes, std::int64_t end, int sourceKind) {
  return Value::makeDictionary({{"PhoneDataID", "fs-1"},
                                {"AmountTimeSpan", minutes},
                                {"LastStartTime", 1000000},
                                {"LastEndTime", end},
                                {"PhoneCreateTime", 1434326000},
                                {"SourceKind", sourceKind},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8}});
}

// Carries both pillImage bytes and a PillImage string. The expected record still has an empty
// PillImage, so neither reaches the output, and pillImageDate 1434320000.5 appears only as
// pillImage_TS 1434320000.
Value ownMedicine() {
  return Value::makeDictionary({{"pillID", "pill-4"},
                                {"pillModifyDate", Date{1434330000.2}},
                                {"pillName", "metformin"},
                                {"pillImage", Data{0x89, 0x50, 0x4E, 0x47}},
                                {"PillImage", "picture"},
                                {"pillImageDate", Date{1434320000.5}},
                                {"pillInformation", "500 mg"},
                                {"pillPrice", 12.5},
                                {"pillAddress", "corner pharmacy"},
                                {"pillCompany", "maker"},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timezone", 8},
                                {"createDate", Date{1434326000.9}}});
}

// serial defaults to BG01 and is stored under mechineDeviceID.
Value file(const Value& bytes, const std::string& serial = "BG01") {
  Value local = Value::makeDictionary({{"phoneCreateTime", Date{1434326000.9}},
                                       {"lastChangeTime", Date{1434330000.2}},
                                       {"fileID", "file-1"},
                                       {"fileType", 1},
                                       {"phoneDataID", "bg-1"},
                                       {"mechineDeviceID", serial}});
  // A null bytes value leaves the file key out entirely, while an empty Data still sets it. The
  // deletion case feeds one of each and expects both records without File.
  if (!bytes.isNull()) local.set("file", bytes);
  return local;
}

// changeType must equal the case's changeType field: 3 for FilesSentAsBase64, 2 for deletions, and
// 1 where the case sets none. File is the Base64 text the sending case expects for kHello.
Value fileRecord(int changeType, const std::string& serial = "BG01") {
  return Value::makeDictionary({{"PhoneCreateTime", 1434326000},
                                {"LastChangeTime", 1434330000},
                                {"FileID", "file-1"},
                                {"FileType", 1},
                                {"PhoneDataID", "bg-1"},
                                {"ChangeType", changeType},
                                {"File", "aGVsbG8="},
                                {"MechineDeviceID", serial}});
}

// Byte payload for the file cases that send content; NewFileGivenAsText passes the same word as a
// string instead of Data.
const Data kHello = {'h', 'e', 'l', 'l', 'o'};

// Every case built here is type 14 and expects its single record under 52341_10014Data.plist.
RecordCase favouriteSportCase(const std::string& name, const Value& minutes, const Value& sourceKind,
                              std::int64_t end, int code) {
  return {.name = name,
          .type = 14,
          .input = Value::makeArray({favouriteSport(minutes, sourceKind)}),
          .expected = Value::makeArray({favouriteSportRecord(minutes, end, code)}),
          .fileName = "52341_10014Data.plist"};
}

}  // namespace

std::vector<RecordCase> favouriteAndFileRecordCases() {
  // Cases that give only name, type and input expect no records. Each changes one field of an
  // otherwise complete item: no duration, timeZone in place of timezone, no pillImageDate, no
  // creation time, or file bytes that are absent, empty or text. NoAccountFile goes through
  // Door::NoAccount, and its file name starts with the device serial BG77 instead of 52341.
  return {
      favouriteSportCase("FavouriteSportOfCustomSourceFor45Minutes", 45, "custom", 1002700, 1),
      favouriteSportCase("FavouriteSportOfTheSportSourceWordFor45Point8Minutes", 45.8, "DarivaZevivaz",
                         1002700, 0),
      {.name = "FavouriteSportWithoutDuration",
       .type = 14,
       .input = Value::makeArray({without(favouriteSport(45, "custom"), {"amountSportTime"})})},
      {.name = "FavouriteSportWithTimeZoneInCapitals",
       .type = 14,
       .input =
           Value::makeArray({with(without(favouriteSport(45, "custom"), {"timezone"}), {{"timeZone", 8}})})},
      {.name = "OwnMedicineNeverSendsItsPicture",
       .type = 15,
       .input = Value::makeArray({ownMedicine()}),
       .expected = Value::makeArray({Value::makeDictionary({{"PhoneDataID", "pill-4"},
                                                            {"LastChangeTime", 1434330000},
                                                            {"ChangeType", 1},
                                                            {"PillName", "metformin"},
                                                            {"PillImage", ""},
                                                            {"pillImage_TS", 1434320000},
                                                            {"Information", "500 mg"},
                                                            {"Price", 12.5},
                                                            {"BuyAddress", "corner pharmacy"},
                                                            {"Company", "maker"},
                                                            {"Lat", 31.2},
                                                            {"Lon", 121.5},
                                                            {"TimeZone", 8},
                                                            {"PhoneCreateTime", 1434326000}})}),
       .fileName = "52341_10015Data.plist"},
      {.name = "OwnMedicineWithoutPictureTime",
       .type = 15,
       .input = Value::makeArray({without(ownMedicine(), {"pillImageDate"})})},
      {.name = "FilesSentAsBase64",
       .type = 34,
       .input = Value::makeArray({file(kHello), without(file(kHello), {"mechineDeviceID"})}),
       .expected = Value::makeArray({fileRecord(3), without(fileRecord(3), {"MechineDeviceID"})}),
       .fileName = "52341_10034Data.plist",
       .changeType = 3},
      {.name = "DeletedFilesGoWithoutTheirBytes",
       .type = 34,
       .input = Value::makeArray({file(Value()), file(Data{})}),
       .expected = Value::makeArray({without(fileRecord(2), {"File"}), without(fileRecord(2), {"File"})}),
       .fileName = "52341_10034Data.plist",
       .changeType = 2},
      {.name = "NewFileWithoutBytes", .type = 34, .input = Value::makeArray({file(kHello), file(Value())})},
      {.name = "NewFileOfNoBytes", .type = 34, .input = Value::makeArray({file(Data{})})},
      {.name = "NewFileGivenAsText", .type = 34, .input = Value::makeArray({file("hello")})},
      {.name = "FileWithoutCreationTime",
       .type = 34,
       .input = Value::makeArray({without(file(kHello), {"phoneCreateTime"})}),
       .changeType = 2},
      {.name = "NoAccountFile",
       .type = 35,
       .input = Value::makeArray({file(kHello, "BG77")}),
       .expected = Value::makeArray({fileRecord(1, "BG77")}),
       .fileName = "BG77_10035Data.plist",
       .door = Door::NoAccount},
  };
}

}  // namespace nxtest
