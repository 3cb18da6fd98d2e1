/*
 * Builds one local blood-pressure dictionary with every field filled, so the builder and dispatch
 * tests share a single known reading. The first parameter sets both bpDataID and bpMeasureID, and
 * the second sets deviceID. With the defaults, the data ID begins with the twelve characters of
 * the serial.
 */
#pragma once
// Local blood-pressure dictionaries as BPMeasureResultToCloud makes them, for the builder and dispatch tests.

#include <string>

#include "platform/foundation/Value.h"

namespace nxtest {

inline platform::Value localReading(const std::string& dataID = "8CDE52A1B2C3143432640072000000",
                                    const std::string& serial = "8CDE52A1B2C3") {
  using platform::Date;
  // Several dates carry fractional seconds, and createDate equals bpMeasureDate. The wave bytes
  // cover both ends of the byte range and the two values next to its midpoint. takeMedicine is the
  // one negative field, and dates, integers, reals, text and data all appear, so a builder sees
  // every value kind.
  return platform::Value::makeDictionary({{"deviceID", serial},
                                          {"bpDataID", dataID},
                                          {"bpMeasureDate", Date{1434326400.6}},
                                          {"bpMeasureID", dataID},
                                          {"bpMeasureNote", "after lunch"},
                                          {"bpResultSource", 0},
                                          {"deviceSource", "KA10L"},
                                          {"dia", 84},
                                          {"lat", 31.2},
                                          {"lon", 121.5},
                                          {"pulse", 72},
                                          {"sys", 128},
                                          {"bigGroupID", "single"},
                                          {"smallGroupID", "single"},
                                          {"wave", platform::Data{0, 127, 128, 255}},
                                          {"wHO", 4},
                                          {"bpModifyDate", Date{1434330000.2}},
                                          {"LastChangeTime", Date{1434999999}},
                                          {"isIHB", 0},
                                          {"timezone", 8},
                                          {"createDate", Date{1434326400.6}},
                                          {"mood", 2},
                                          {"activity", 1},
                                          {"takeMedicine", -1},
                                          {"weather", "--,--,--,3200"},
                                          {"noteTS", Date{1434330000.9}}});
}

}  // namespace nxtest
