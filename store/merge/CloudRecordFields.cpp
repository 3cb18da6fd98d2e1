/*
 * Maps the fields of one cloud reading record onto a BPMeasureResult and compares change times.
 * Times are whole seconds. When the record has no zone, or has the marker kNoTimeZone, the phone's
 * current offset is stored as the zone and subtracted from both the measure time and the change
 * time; otherwise the record's zone is stored and the times are kept. Missing optional fields get
 * fixed defaults: "single" groups, zero marks with medicine -1, the no-weather value, the current
 * time as the note date and empty note bytes.
 */
#include "store/merge/CloudRecordFields.h"

#include <cstdint>
#include <string>

#include "common/dates/NXCommDateClass.h"

namespace cloudmerge {
namespace {

using platform::Date;
using platform::Value;

constexpr std::int64_t kNoTimeZone = 99999999;
constexpr const char* kSingleGroup = "single";
constexpr const char* kHealthStoreSource = "HealthKit";
constexpr std::int64_t kHealthStoreResultSource = 4;

// A key that is present but null counts the same as a missing key.
bool holds(const Value& record, const char* key) {
  const Value* value = record.find(key);
  return value && !value->isNull();
}

// The record gives no zone: the phone's current offset applies and the times move back by it.
bool givesNoZone(const Value& record) {
  return !holds(record, "TimeZone") || record["TimeZone"].integerValue() == kNoTimeZone;
}

// The phone's offset in seconds, the product taken in single precision.
double phoneOffsetSeconds() {
  // Example: a zone of 8 gives 28800 seconds, so a zone-less time of 1000000 becomes 971200.
  return static_cast<double>(static_cast<float>(NXCommDateClass::getTimeZone()) * 3600.0f);
}

Date changeTime(const Value& record) {
  // The change time is shifted by the same zone rule that writeRecord applies to the measure time.
  Date time{static_cast<double>(record["LastChangeTime"].integerValue())};
  return givesNoZone(record) ? time.addingSeconds(-phoneOffsetSeconds()) : time;
}

// "deviceID" and "deviceSource": the empty text for a null, nothing for a missing key.
Value textOrEmptyForNull(const Value& record, const char* key) {
  const Value* value = record.find(key);
  if (!value) return {};
  return value->isNull() ? Value("") : *value;
}

platform::Data waveBytes(const Value& samples) {
  platform::Data bytes;
  bytes.reserve(samples.size());
  for (const Value& sample : samples.array())
    bytes.push_back(static_cast<std::uint8_t>(sample.integerValue()));
  return bytes;
}

void writeMarks(const Value& record, BPMeasureResult& reading) {
  // All three marks must be present and non-null; if any one is missing, all three are reset.
  if (holds(record, "Mood") && holds(record, "Activity") && holds(record, "TakePill")) {
    std::int64_t mood = record["Mood"].intValue();
    std::int64_t activity = record["Activity"].intValue();
    // Mood and activity below 1, negatives included, become 0; TakePill is copied unclamped.
    reading.setBpMood(mood < 1 ? 0 : mood);
    reading.setBpState(activity < 1 ? 0 : activity);
    reading.setTakeMedicine(record["TakePill"].intValue());
  } else {
    reading.setBpMood(0);
    reading.setBpState(0);
    reading.setTakeMedicine(-1);
  }
}

}  // namespace

void writeRecord(const Value& record, BPMeasureResult& reading) {
  // Most fields are copied as raw Values, nulls included; only the device fields, groups, wave,
  // dates, marks, weather and note are normalised.
  reading.setAttributeValue(BPMeasureResult::kBpDataID, record["PhoneDataID"]);
  Date measured{static_cast<double>(record["MeasureTime"].intValue())};
  reading.setAttributeValue(BPMeasureResult::kBpResultSource, record["MeasureType"]);
  reading.setAttributeValue(BPMeasureResult::kDeviceID, textOrEmptyForNull(record, "MechineDeviceID"));
  Value source = textOrEmptyForNull(record, "MechineType");
  reading.setAttributeValue(BPMeasureResult::kDeviceSource, source);
  // This overrides the MeasureType copied just above, so it must stay after that line.
  if (source.isString() && source.string() == kHealthStoreSource)
    reading.setBpResultSource(kHealthStoreResultSource);
  reading.setAttributeValue(BPMeasureResult::kDia, record["LP"]);
  reading.setAttributeValue(BPMeasureResult::kIsIHB, record["IsArr"]);
  reading.setAttributeValue(BPMeasureResult::kLat, record["Lat"]);
  reading.setAttributeValue(BPMeasureResult::kLon, record["Lon"]);
  reading.setAttributeValue(BPMeasureResult::kPulse, record["HR"]);
  reading.setAttributeValue(BPMeasureResult::kSys, record["HP"]);
  reading.setAttributeValue(BPMeasureResult::kSmallGroupID,
                            holds(record, "SmallGroupID") ? record["SmallGroupID"] : Value(kSingleGroup));
  reading.setAttributeValue(BPMeasureResult::kBigGroupID,
                            holds(record, "BigGroupID") ? record["BigGroupID"] : Value(kSingleGroup));
  reading.setWave(waveBytes(record["WL"]));
  reading.setAttributeValue(BPMeasureResult::kWHO, record["BPL"]);
  if (givesNoZone(record)) {
    reading.setTimezone(NXCommDateClass::getTimeZone());
    // measured is built from raw seconds before this branch; the shift here keeps the stored zone
    // and the stored time consistent.
    measured = measured.addingSeconds(-phoneOffsetSeconds());
  } else {
    reading.setTimezone(record["TimeZone"].integerValue());
  }
  reading.setBpMeasureDate(measured);
  reading.setBpModifyDate(changeTime(record));
  writeMarks(record, reading);
  // The raw MechineType is stored here, null included, unlike kDeviceSource above, which gets the
  // empty text for a null.
  reading.setAttributeValue(BPMeasureResult::kBpMeasureID, record["MechineType"]);
  const Value& weather = record["Weather"];
  // An empty or non-text weather gets kNoWeather.
  bool hasWeather = weather.isString() && !weather.string().empty();
  reading.setWeather(hasWeather ? weather.string() : std::string(BPMeasureResult::kNoWeather));
  std::int64_t noteTime = record["NoteTS"].integerValue();
  // A missing, zero or negative NoteTS takes the time of this write, so writing the same record
  // again changes the note date.
  reading.setBpNoteDate(noteTime > 0 ? Date{static_cast<double>(noteTime)} : Date::now());
  const Value& note = record["Note"];
  // The note text is stored as its bytes; a note that is not text becomes empty bytes.
  reading.setBpMeasureNote(note.isString() ? platform::Data(note.string().begin(), note.string().end())
                                           : platform::Data{});
}

bool isNewerThan(const Value& record, const BPMeasureResult& reading) {
  std::optional<Date> modified = reading.bpModifyDate();
  // Equal times do not count as newer, so a record with the same change time as the stored reading
  // is not written again.
  return modified && *modified < changeTime(record);
}

}  // namespace cloudmerge
