#pragma once
// A monitor's result on its way into the store, as the measuring screen will hand it over: classified by
// the WHO table and saved for the current person (the family member chosen under "CurrentMemberUserID",
// else the account holder) with the monitor's name and serial number, source 0 (measured on the phone), an
// empty note and the group identifiers "single".

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"

struct MeasuringMonitor {
  std::string deviceName;
  std::string serialNumber;
};

// `result` is the driver's {"SYS", "DIA", "heartRate", "xinlvbuqi"}; `wave` the pulse-wave bytes. Answers
// the stored reading, or nullptr when there is nobody to keep it.
std::shared_ptr<BPMeasureResult> saveMeasuredResult(const platform::Value& result, const platform::Data& wave,
                                                    const MeasuringMonitor& monitor);
