#include "bench/support/LocalReading.h"

namespace nxbench {

platform::Value localReading(const std::string& id, int n) {
  const platform::Date measured{1434326400.0 + n * 60.0};
  return platform::Value::makeDictionary({{"deviceID", "8CDE52A41B3F"},
                                          {"bpDataID", id},
                                          {"bpMeasureDate", measured},
                                          {"bpModifyDate", measured},
                                          {"createDate", measured},
                                          {"sys", 120 + n % 40},
                                          {"dia", 80 + n % 20},
                                          {"pulse", 60 + n % 30},
                                          {"wHO", 4},
                                          {"isIHB", 0},
                                          {"timezone", 8},
                                          {"bpResultSource", 0},
                                          {"deviceSource", "KA10L"},
                                          {"wave", platform::Data(64, 0x40)},
                                          {"lat", 31.2},
                                          {"lon", 121.5},
                                          {"bpMeasureNote", ""},
                                          {"bpMeasureID", id},
                                          {"mood", 0},
                                          {"activity", 0},
                                          {"takeMedicine", -1},
                                          {"weather", "--,--,--,3200"},
                                          {"bigGroupID", "single"},
                                          {"smallGroupID", "single"}});
}

}  // namespace nxbench
