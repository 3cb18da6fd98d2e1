#pragma once
// A monitor's result on its way into the store: classified by the WHO table and saved with the monitor's
// name and serial number, source 0 (measured on the phone), an empty note and the group identifiers
// "single". It is the account holder's reading when nobody was picked or the holder picked himself;
// otherwise the picked family member's, and the holder's again when that member no longer exists.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class BPMeasureResult;

struct MeasuringMonitor {
  std::string deviceName;
  std::string serialNumber;
};

// `result` is the driver's {"SYS", "DIA", "heartRate", "xinlvbuqi"}; `picked` the cloud user number of the
// person picked to measure for. Answers the stored reading, or nullptr when there is nobody to keep it.
std::shared_ptr<BPMeasureResult> saveMeasuredResult(const platform::Value& result, const platform::Data& wave,
                                                    const std::optional<std::int64_t>& picked,
                                                    const MeasuringMonitor& monitor);

// When a measurement for `picked` starts: what saving its result touches is made ready in the background.
void prepareMeasuredResultSaving(const std::optional<std::int64_t>& picked);

// A reading typed into the test field, always the account holder's, without a wave.
struct TypedReading;
std::shared_ptr<BPMeasureResult> saveTypedReading(const TypedReading& typed, const MeasuringMonitor& monitor);
