/*
 * Builds the Bluetooth LE family table from kRows into three parallel lists, then answers two
 * lookups on it. One finds the row of an exact service text; the other lists the service texts a
 * device-type mask selects, taken through maskRows in bit order. Row indices used elsewhere, such
 * as the named rows in the header and those in maskRows, depend on kRows keeping its order.
 */
#include "device/btle/BLEServiceTable.h"

#include <algorithm>
#include <utility>

namespace {

// One family: its advertised service, the characteristic the device sends on, and the one the
// phone writes to.
struct Row {
  const char* service;
  const char* receive;
  const char* send;
};

// Row 2 keeps its "0x" texts as they were given: a platform UUID cannot be made of them, so the row is
// never scanned for nor matched.
constexpr Row kRows[] = {
    {"180D", "2A37", "2A39"},
    {"636F6D2E-7661-6E64-752E-414D56313000", "7365642E-7661-6E64-752E-414D56313000",
     "7265632E-7661-6E64-752E-414D56313000"},
    {"0xFF80", "0xFF81", "0xFF81"},
    {"636F6D2E-7661-6E64-752E-534356313000", "7274782E-7661-6E64-752E-534356313000",
     "7274782E-7661-6E64-752E-534356313000"},
    {"636F6D2E-7661-6E64-752E-425753563031", "7274782E-7661-6E64-752E-425753563031",
     "7274782E-7661-6E64-752E-425753563031"},
    {"FF60", "FF61", "FF61"},
    {"4789", "FF51", "FF51"},
    {"FF70", "FF71", "FF71"},
    {"636F6D2E-7661-6E64-752E-454347563130", "7274782E-7661-6E64-752E-454347563130",
     "7274782E-7661-6E64-752E-454347563130"},
    {"636F6D2E-7661-6E64-752E-414D56313100", "7365642E-7661-6E64-752E-414D56313100",
     "7265632E-7661-6E64-752E-414D56313100"},
    {"636F6D2E-7661-6E64-752E-504F56313100", "7274782E-7661-6E64-752E-504F56313100",
     "7274782E-7661-6E64-752E-504F56313100"},
    {"636F6D2E-7661-6E64-752E-414D56313200", "7365642E-7661-6E64-752E-414D56313200",
     "7265632E-7661-6E64-752E-414D56313200"},
    {"636F6D2E-7661-6E64-752E-425056323400", "7365642E-7661-6E64-752E-425056323400",
     "7265632E-7661-6E64-752E-425056323400"},
    {"636F6D2E-7661-6E64-752E-425041563130", "7365642E-7661-6E64-752E-425041563130",
     "7265632E-7661-6E64-752E-425041563130"},
    {"636F6D2E-7661-6E64-752E-504F56323000", "7365642E-7661-6E64-752E-504F56323000",
     "7265632E-7661-6E64-752E-504F56323000"},
};

// Mask bits from bit 0 upward with the rows each adds, in order. Bit 10 adds none.
const std::vector<std::pair<unsigned, std::vector<std::size_t>>>& maskRows() {
  // For example, mask 0x0003 yields the services of rows 1, 0, 4 and 5, in that order; bits above
  // 0x1000 select nothing.
  static const std::vector<std::pair<unsigned, std::vector<std::size_t>>> rows = {
      {0x0001, {1, 0}}, {0x0002, {4, 5}}, {0x0004, {7, 10}}, {0x0008, {8}}, {0x0010, {6}},
      {0x0020, {2}},    {0x0040, {3}},    {0x0080, {14}},    {0x0100, {9}}, {0x0200, {11}},
      {0x0400, {}},     {0x0800, {12}},   {0x1000, {13}},
  };
  return rows;
}

}  // namespace

BLEServiceTable BLEServiceTable::make() {
  BLEServiceTable table;
  // The three lists stay index-aligned because each row adds one entry to all three.
  for (const Row& row : kRows) {
    table.serviceArray.emplace_back(row.service);
    table.characterRecArray.emplace_back(row.receive);
    table.characterSendArray.emplace_back(row.send);
  }
  return table;
}

std::optional<std::size_t> BLEServiceTable::rowOfService(const std::string& serviceText) const {
  // The comparison is on exact text, so case matters: "ff60" does not find row 5.
  auto found = std::find(serviceArray.begin(), serviceArray.end(), serviceText);
  if (found == serviceArray.end()) return std::nullopt;
  return static_cast<std::size_t>(found - serviceArray.begin());
}

std::vector<std::string> BLEServiceTable::serviceTextsOfMask(unsigned mask) const {
  std::vector<std::string> texts;
  for (const auto& [bit, rows] : maskRows()) {
    if ((mask & bit) == 0) continue;
    // Row indices reach 14, so the table must be one made by make().
    for (std::size_t row : rows) {
      if (std::find(texts.begin(), texts.end(), serviceArray[row]) == texts.end())
        texts.push_back(serviceArray[row]);
    }
  }
  return texts;
}
