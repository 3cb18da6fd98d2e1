/*
 * Holds the table of protocol strings and product-type bytes, and exposes it as two parallel
 * vectors plus index lookups. Each accessor builds its vector once, on first call, from kRows. A
 * string's position in prtocolArray therefore matches its byte in productTypeNum and its
 * ProtocolIndex value in the header. btleProtocolArray is a separate hand-written list.
 */
#include "device/protocol/ProductTypeTable.h"

#include <algorithm>

namespace {

struct Row {
  const char* protocol;
  std::uint8_t type;
};

// Row order is the protocol index, so inserting or moving a row shifts every index after it. The
// two authentication rows carry type 0, the same value productType returns outside the table.
constexpr Row kRows[] = {
    {"com.vandu.BFSV01", 0xA9},    {"com.vandu.P930", 0xA1},     {"com.nuvexa.sc221", 0xA6},
    {"com.vandu.BPV20", 0xA1},     {"com.vandu.BGV30", 0xA2},    {"com.vandu.MGV10", 0xAF},
    {"authenticaitonEA", 0x00},    {"authenticaitonWifi", 0x00}, {"com.vandu.BSWV01", 0xA9},
    {"com.vandu.BGV31", 0xA2},     {"com.vandu.POV11", 0xAC},    {"com.vandu.ECGV01", 0xAB},
    {"com.vandu.AMV10", 0xAA},     {"com.vandu.BGV32", 0xA2},    {"com.vandu.SCV10", 0xA7},
    {"com.vandu.TemperV01", 0xAE}, {"com.vandu.BWSV01", 0xA6},   {"com.vandu.POV20", 0xAC},
    {"com.vandu.AMV11", 0xAA},     {"com.vandu.BPV23", 0xA1},    {"com.vandu.AMV12", 0xAA},
    {"com.vandu.BPV24", 0xA1},     {"com.vandu.BPAV10", 0xA1},
};

}  // namespace

const std::vector<std::string>& ProductTypeTable::prtocolArray() {
  static const std::vector<std::string> protocols = [] {
    std::vector<std::string> all;
    for (const Row& row : kRows) all.emplace_back(row.protocol);
    return all;
  }();
  return protocols;
}

const std::vector<std::uint8_t>& ProductTypeTable::productTypeNum() {
  static const std::vector<std::uint8_t> types = [] {
    std::vector<std::uint8_t> all;
    for (const Row& row : kRows) all.push_back(row.type);
    return all;
  }();
  return types;
}

const std::vector<std::string>& ProductTypeTable::btleProtocolArray() {
  static const std::vector<std::string> protocols = {
      "com.vandu.POV11", "com.vandu.ECGV01",    "com.vandu.AMV10",  "com.vandu.BGV32",
      "com.vandu.SCV10", "com.vandu.TemperV01", "com.vandu.BWSV01", "com.vandu.POV20",
      "com.vandu.AMV11", "com.vandu.AMV12",     "com.vandu.BPV24",  "com.vandu.BPAV10"};
  return protocols;
}

// Linear search: an exact, case-sensitive match gives the row's position, and anything else gives
// kNoProtocolIndex (-1).
int ProductTypeTable::indexOf(std::string_view protocol) {
  const auto& protocols = prtocolArray();
  auto found = std::find(protocols.begin(), protocols.end(), protocol);
  return found == protocols.end() ? kNoProtocolIndex : static_cast<int>(found - protocols.begin());
}

std::uint8_t ProductTypeTable::productType(int index) {
  const auto& types = productTypeNum();
  return index >= 0 && index < static_cast<int>(types.size()) ? types[index] : 0;
}

const std::string& ProductTypeTable::protocolString(int index) {
  static const std::string none;
  const auto& protocols = prtocolArray();
  // An out-of-range index gets a reference to a static empty string, so the returned reference
  // stays valid.
  return index >= 0 && index < static_cast<int>(protocols.size()) ? protocols[index] : none;
}
