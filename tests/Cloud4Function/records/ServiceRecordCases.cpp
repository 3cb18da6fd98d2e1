/*
 * Builds the record cases for dialogue messages, received devices, satisfaction ratings, service
 * status and suggestions, in the same shape as the plan cases: phone-side input arrays, expected
 * cloud records and the plist they are written to. Where one case holds several inputs, the later
 * ones drop one optional field, and the expected records drop the matching capitalised key, so
 * such fields are left out rather than filled in. Each case with only an input drops or retypes a
 * field that the full cases carry.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Date;
using platform::Value;

// Dialogue message with every field set; DialogueMessages also sends a copy without status, whose
// expected record simply lacks Status.
Value dialogue() {
  return Value::makeDictionary({{"dataID", "dl-1"},
                                {"lastChangeTime", Date{1434330000.2}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timeZone", 8},
                                {"phoneCreateTime", Date{1434326000.9}},
                                {"toUserID", 880},
                                {"content", "How is the pressure today?"},
                                {"fromUserID", 52341},
                                {"status", 0}});
}

// Dates are cut to whole seconds (1434330000.2 to 1434330000), and ChangeType 1 matches
// DialogueMessages, which sets no changeType.
Value dialogueRecord() {
  return Value::makeDictionary({{"PhoneDataID", "dl-1"},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"PhoneCreateTime", 1434326000},
                                {"ToUserID", 880},
                                {"Content", "How is the pressure today?"},
                                {"FromUserID", 52341},
                                {"Status", 0}});
}

// In the expected record mDeviceId keeps its own spelling while the other keys gain a capital
// first letter, and ChangeType 3 matches the case's changeType 3. deviceGetTime is a Date; the
// copy that sets it to a plain number forms an input-only case.
Value receivedDevice() {
  return Value::makeDictionary({{"mDeviceId", "8CDE52A1B2C3"},
                                {"deviceType", "KA10L"},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timeZone", 8},
                                {"fwVer", "1.0.2"},
                                {"hwVer", "1.0.0"},
                                {"manufacture", "maker"},
                                {"modeNumber", "KA10L 11070"},
                                {"deviceName", "Blood Pressure Monitor"},
                                {"protocolString", "com.maker.bp"},
                                {"deviceGetTime", Date{1434326400.6}}});
}

// The expected record for this changeType 2 case has no ChangeType key at all, unlike the records
// of types 38, 46 and 47.
Value serviceStatus() {
  return Value::makeDictionary({{"userName", "zhang@example.com"},
                                {"statusChangeTime", Date{1434326400.6}},
                                {"timeZone", 8},
                                {"status", 2}});
}

// Built once at static initialisation and shared by the expected array; statusChangeTime
// 1434326400.6 appears as 1434326400.
const Value kServiceStatusRecord = Value::makeDictionary(
    {{"UserName", "zhang@example.com"}, {"StatusChangeTime", 1434326400}, {"TimeZone", 8}, {"Status", 2}});

// timeZone and type are optional: the case sends copies without each and expects records without
// TimeZone or Type. Dropping askTime instead forms its own input-only case.
Value suggestion() {
  return Value::makeDictionary(
      {{"content", "Bigger digits, please"}, {"askTime", Date{1434326400.6}}, {"timeZone", 8}, {"type", 1}});
}

// Like the service status record, it has no ChangeType although its case sets changeType 2.
const Value kSuggestionRecord = Value::makeDictionary(
    {{"Content", "Bigger digits, please"}, {"AskTime", 1434326400}, {"TimeZone", 8}, {"Type", 1}});

}  // namespace

// Type 38 writes "52341_10038Data.plist", 10000 plus the type. In the satisfaction rating userId
// becomes D_UserId, not a plain capitalised name.
std::vector<RecordCase> serviceRecordCases() {
  return {
      {.name = "DialogueMessages",
       .type = 38,
       .input = Value::makeArray({dialogue(), without(dialogue(), {"status"})}),
       .expected = Value::makeArray({dialogueRecord(), without(dialogueRecord(), {"Status"})}),
       .fileName = "52341_10038Data.plist"},
      {.name = "DialogueMessageWithoutSender",
       .type = 38,
       .input = Value::makeArray({without(dialogue(), {"fromUserID"})})},
      {.name = "ReceivedDevice",
       .type = 46,
       .input = Value::makeArray({receivedDevice()}),
       .expected = Value::makeArray({Value::makeDictionary({{"mDeviceId", "8CDE52A1B2C3"},
                                                            {"ChangeType", 3},
                                                            {"DeviceType", "KA10L"},
                                                            {"Lat", 31.2},
                                                            {"Lon", 121.5},
                                                            {"TimeZone", 8},
                                                            {"FwVer", "1.0.2"},
                                                            {"HwVer", "1.0.0"},
                                                            {"Manufacture", "maker"},
                                                            {"ModeNumber", "KA10L 11070"},
                                                            {"DeviceName", "Blood Pressure Monitor"},
                                                            {"ProtocolString", "com.maker.bp"},
                                                            {"DeviceGetTime", 1434326400}})}),
       .fileName = "52341_10046Data.plist",
       .changeType = 3},
      {.name = "ReceivedDeviceWithItsTimeAsANumber",
       .type = 46,
       .input = Value::makeArray({with(receivedDevice(), {{"deviceGetTime", 1434326400}})})},
      {.name = "SatisfactionRating",
       .type = 47,
       .input = Value::makeArray({Value::makeDictionary({{"userId", 880},
                                                         {"evaluateContent", "helpful"},
                                                         {"timeZone", 8},
                                                         {"evaluateTime", Date{1434326400.6}},
                                                         {"evaluateStarLevel", 5}})}),
       .expected = Value::makeArray({Value::makeDictionary({{"D_UserId", 880},
                                                            {"ChangeType", 1},
                                                            {"EvaluateContent", "helpful"},
                                                            {"TimeZone", 8},
                                                            {"EvaluateTime", 1434326400},
                                                            {"EvaluateStarLevel", 5}})}),
       .fileName = "52341_10047Data.plist"},
      {.name = "ServiceStatusOfADeletionHasNoChangeType",
       .type = 51,
       .input = Value::makeArray({serviceStatus()}),
       .expected = Value::makeArray({kServiceStatusRecord}),
       .fileName = "52341_10051Data.plist",
       .changeType = 2},
      {.name = "ServiceStatusWithoutStatus",
       .type = 51,
       .input = Value::makeArray({without(serviceStatus(), {"status"})})},
      {.name = "SuggestionsOfADeletionHaveNoChangeType",
       .type = 63,
       .input = Value::makeArray(
           {suggestion(), without(suggestion(), {"timeZone"}), without(suggestion(), {"type"})}),
       .expected = Value::makeArray({kSuggestionRecord, without(kSuggestionRecord, {"TimeZone"}),
                                     without(kSuggestionRecord, {"Type"})}),
       .fileName = "52341_10063Data.plist",
       .changeType = 2},
      {.name = "SuggestionWithoutAskTime",
       .type = 63,
       .input = Value::makeArray({without(suggestion(), {"askTime"})})},
  };
}

}  // namespace nxtest
