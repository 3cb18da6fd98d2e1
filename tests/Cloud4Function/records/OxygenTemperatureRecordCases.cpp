/*
 * Builds the blood-oxygen (types 16, 17 and 25) and body-temperature (type 18) record cases, each
 * pairing phone-side input dictionaries with the upload records expected from them. The
 * blood-oxygen builders take the wave separately, because the input carries raw bytes while the
 * record carries a decoded array of number strings. Cases vary a complete item with with and
 * without to show how missing context, text note times, numeric notes and absent waves are
 * expected to come out.
 */
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

using platform::Data;
using platform::Date;
using platform::Value;

// serial defaults to PO01 and is stored under deviceID; timeZone is in lower camel case here.
Value bloodOxygen(const Value& wave, const std::string& serial = "PO01") {
  Value oxygen = Value::makeDictionary({{"boDataID", "bo-1"},
                                        {"boActivity", 1},
                                        {"boPR", 72},
                                        {"boResult", 98},
                                        {"boFlowRate", 0},
                                        {"boResultSource", 1},
                                        {"measureNote", "resting"},
                                        {"boMeasureDate", Date{1434326400.6}},
                                        {"lat", 31.2},
                                        {"lon", 121.5},
                                        {"timeZone", 8},
                                        {"boModifyDate", Date{1434330000.2}},
                                        {"deviceID", serial},
                                        {"deviceSource", "PO3"},
                                        {"createDate", Date{1434326000.9}},
                                        {"usedUserid", "u-7"},
                                        {"mood", 1},
                                        {"weather", "sunny"},
                                        {"pi", 5.2},
                                        {"noteTS", Date{1434330001.5}},
                                        {"activity", 3}});
  // A null wave leaves boWave out, while an empty Data still sets it; the guest case expects both
  // to give an empty Wave.
  if (!wave.isNull()) oxygen.set("boWave", wave);
  return oxygen;
}

// Unlike the input, the record always carries Wave, so callers pass kNoWave when the input has no
// wave bytes.
Value bloodOxygenRecord(const Value& wave, const std::string& serial = "PO01") {
  return Value::makeDictionary({{"PhoneDataID", "bo-1"},
                                {"Activity", 1},
                                {"Wave", wave},
                                {"PR", 72},
                                {"Result", 98},
                                {"FlowRate", 0},
                                {"ResultSource", 1},
                                {"Note", "resting"},
                                {"MeasureTime", 1434326400},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"MechineDeviceID", serial},
                                {"MechineType", "PO3"},
                                {"PhoneCreateTime", 1434326000},
                                {"UsedUserid", "u-7"},
                                {"Mood", 1},
                                {"Weather", "sunny"},
                                {"PI", 5.2},
                                {"NoteTS", 1434330001}});
}

// No context field is listed, and measureNote is the only field the cases retype.
Value temperature() {
  return Value::makeDictionary({{"dataID", "tp-1"},
                                {"result", 36.8},
                                {"sectionID", "s-1"},
                                {"resultSource", 1},
                                {"measureNote", "evening"},
                                {"measureDate", Date{1434326400.6}},
                                {"lat", 31.2},
                                {"lon", 121.5},
                                {"timeZone", 8},
                                {"modifyDate", Date{1434330000.2}},
                                {"deviceID", "TH01"},
                                {"deviceSource", "THV3"},
                                {"createDate", Date{1434326000.9}},
                                {"mood", 1},
                                {"activity", 2},
                                {"weather", "rain"}});
}

// note is a parameter because a measureNote given as a number (5) is expected as an empty
// MeasureNote.
Value temperatureRecord(const char* note) {
  return Value::makeDictionary({{"PhoneDataID", "tp-1"},
                                {"Result", 36.8},
                                {"SectionID", "s-1"},
                                {"ResultSource", 1},
                                {"MeasureNote", note},
                                {"MeasureTime", 1434326400},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"TimeZone", 8},
                                {"ChangeType", 1},
                                {"LastChangeTime", 1434330000},
                                {"MechineDeviceID", "TH01"},
                                {"MechineType", "THV3"},
                                {"PhoneCreateTime", 1434326000},
                                {"Mood", 1},
                                {"Activity", 2},
                                {"Weather", "rain"}});
}

// The empty array expected as Wave when boWave is absent or empty.
const Value kNoWave = Value::makeArray();

}  // namespace

std::vector<RecordCase> oxygenTemperatureRecordCases() {
  // Each pair of wave bytes becomes low + high × 256, with both bytes read as signed. For example,
  // 0x10 0x00 gives 16, 0xF0 0x00 gives -16 + 0 = -16, 0x00 0x01 gives 256, and 0x80 0xFF gives
  // -128 + (-1 × 256) = -384. With 0x7F 0x7F 0x01, the pair gives 127 + 127 × 256 = 32639 and the
  // unpaired last byte yields nothing. A missing boActivity, boMeasureDate or sectionID gives no
  // expected records.
  return {
      {.name = "BloodOxygenWithSignedWavePairs",
       .type = 16,
       .input = Value::makeArray({bloodOxygen(Data{0x10, 0x00, 0xF0, 0x00, 0x00, 0x01, 0x80, 0xFF})}),
       .expected = Value::makeArray({bloodOxygenRecord(Value::makeArray({"16", "-16", "256", "-384"}))}),
       .fileName = "52341_10016Data.plist"},
      {.name = "BloodOxygenWithAnUnpairedLastWaveByte",
       .type = 16,
       .input = Value::makeArray({bloodOxygen(Data{0x7F, 0x7F, 0x01})}),
       .expected = Value::makeArray({bloodOxygenRecord(Value::makeArray({"32639"}))}),
       .fileName = "52341_10016Data.plist"},
      {.name = "GuestBloodOxygenWithoutWaveOrContext",
       .type = 25,
       .input =
           Value::makeArray({without(bloodOxygen(Value()), {"usedUserid", "mood", "weather", "pi", "noteTS"}),
                             bloodOxygen(Data{})}),
       .expected = Value::makeArray(
           {without(bloodOxygenRecord(kNoWave), {"UsedUserid", "Mood", "Weather", "PI", "NoteTS"}),
            bloodOxygenRecord(kNoWave)}),
       .fileName = "52341_10025Data.plist"},
      {.name = "BloodOxygenWithNoteTimeAsTextAndNoteAsNumber",
       .type = 16,
       .input = Value::makeArray({with(bloodOxygen(Value()), {{"noteTS", "today"}, {"measureNote", 3}})}),
       .expected = Value::makeArray({with(without(bloodOxygenRecord(kNoWave), {"NoteTS"}), {{"Note", ""}})}),
       .fileName = "52341_10016Data.plist"},
      {.name = "NoAccountBloodOxygen",
       .type = 17,
       .input = Value::makeArray({bloodOxygen(Value(), "PO77")}),
       .expected = Value::makeArray({bloodOxygenRecord(kNoWave, "PO77")}),
       .fileName = "PO77_10017Data.plist",
       .door = Door::NoAccount},
      {.name = "BloodOxygenWithoutItsActivity",
       .type = 16,
       .input = Value::makeArray({without(bloodOxygen(Value()), {"boActivity"})})},
      {.name = "BloodOxygenWithoutMeasureDate",
       .type = 16,
       .input = Value::makeArray({without(bloodOxygen(Value()), {"boMeasureDate"})})},
      {.name = "BodyTemperatures",
       .type = 18,
       .input = Value::makeArray(
           {temperature(), with(without(temperature(), {"activity"}), {{"measureNote", 5}})}),
       .expected =
           Value::makeArray({temperatureRecord("evening"), without(temperatureRecord(""), {"Activity"})}),
       .fileName = "52341_10018Data.plist"},
      {.name = "BodyTemperatureWithoutSection",
       .type = 18,
       .input = Value::makeArray({without(temperature(), {"sectionID"})})},
  };
}

}  // namespace nxtest
