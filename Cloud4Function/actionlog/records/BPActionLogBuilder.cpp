/*
 * Turns an array of local blood-pressure readings into cloud records. A fixed table pairs each
 * cloud key with the local key it reads. buildRecords applies that table, along with the change
 * type, to every element of data.
 */
#include <cstdint>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/records/RecordBuilder.h"

namespace {

// The pulse wave as the cloud lists it: one text per byte, the byte read as a signed 8-bit number.
std::optional<platform::Value> waveList(const platform::Value& local) {
  platform::Array samples;
  const platform::Value& wave = local["wave"];
  if (wave.isData()) {
    samples.reserve(wave.data().size());
    for (std::uint8_t byte : wave.data())
      samples.emplace_back(std::to_string(static_cast<std::int8_t>(byte)));
  }
  return platform::Value(std::move(samples));
}

const std::vector<RecordField>& bloodPressureFields() {
  using F = RecordField;
  constexpr auto kOptional = RecordField::Presence::Optional;
  // Built once, on the first call. WL goes through waveList, and the other fields are copied or
  // become dates, note text or the change type. The last eight may be absent.
  static const std::vector<RecordField> fields = {
      F::copied("BPL", "wHO"),
      F::copied("HP", "sys"),
      F::copied("HR", "pulse"),
      F::copied("IsArr", "isIHB"),
      F::copied("LP", "dia"),
      F::copied("Lat", "lat"),
      F::copied("Lon", "lon"),
      F::copied("TimeZone", "timezone"),
      F::copied("PhoneDataID", "bpDataID"),
      F::derived("WL", waveList),
      F::copied("MeasureType", "bpResultSource"),
      F::date("MeasureTime", "bpMeasureDate"),
      F::noteText("Note", "bpMeasureNote"),
      F::changeType("ChangeType"),
      F::date("LastChangeTime", "bpModifyDate"),
      F::copied("MechineType", "deviceSource"),
      F::copied("MechineDeviceID", "deviceID"),
      F::date("PhoneCreateTime", "createDate"),
      F::copied("UsedUserid", "usedUserid", kOptional),
      F::copied("Mood", "mood", kOptional),
      F::copied("TakePill", "takeMedicine", kOptional),
      F::copied("Activity", "activity", kOptional),
      F::copied("Weather", "weather", kOptional),
      F::copied("SmallGroupID", "smallGroupID", kOptional),
      F::copied("BigGroupID", "bigGroupID", kOptional),
      F::date("NoteTS", "noteTS", kOptional),
  };
  return fields;
}

}  // namespace

std::optional<platform::Array> Cloud4GenerateLogClass::addBPActionLogWithData(const platform::Array& data,
                                                                              int dataChangeType) const {
  return buildRecords(data, dataChangeType, bloodPressureFields());
}
