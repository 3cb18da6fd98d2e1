#pragma once
// A reading that another phone uploaded for the person: 142/91 mmHg, pulse 77, measured at 1700000000 in
// UTC+8, kept at the loopback cloud under `id`.

#include <cstdint>
#include <string>

#include "tools/cloud-sim/SimStore.h"

namespace nxtest {

inline void saveReadingFromAnotherPhone(cloudsim::SimStore& cloud, std::int64_t person,
                                        const std::string& id) {
  cloud.saveReadings(std::to_string(person), {{{"PhoneDataID", id},
                                               {"ChangeType", 1},
                                               {"MeasureTime", 1700000000},
                                               {"LastChangeTime", 1700000000},
                                               {"TimeZone", 8},
                                               {"HP", 142},
                                               {"LP", 91},
                                               {"HR", 77}}});
}

}  // namespace nxtest
