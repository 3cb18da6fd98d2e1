#pragma once
// The protocol strings of the maker's device families with their product-type bytes. A row's position is its
// protocol index: framing, timings, receive rules and authentication keys are chosen by it, so rows never
// move.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum ProtocolIndex : int {
  kNoProtocolIndex = -1,
  kProtocolBFSV01 = 0,
  kProtocolP930 = 1,
  kProtocolSC221 = 2,
  kProtocolBPV20 = 3,
  kProtocolBGV30 = 4,
  kProtocolMGV10 = 5,
  kProtocolAuthenticationEA = 6,
  kProtocolAuthenticationWifi = 7,
  kProtocolBSWV01 = 8,
  kProtocolBGV31 = 9,
  kProtocolPOV11 = 10,
  kProtocolECGV01 = 11,
  kProtocolAMV10 = 12,
  kProtocolBGV32 = 13,
  kProtocolSCV10 = 14,
  kProtocolTemperV01 = 15,
  kProtocolBWSV01 = 16,
  kProtocolPOV20 = 17,
  kProtocolAMV11 = 18,
  kProtocolBPV23 = 19,
  kProtocolAMV12 = 20,
  kProtocolBPV24 = 21,
  kProtocolBPAV10 = 22,
};

class ProductTypeTable {
 public:
  static const std::vector<std::string>& prtocolArray();
  static const std::vector<std::uint8_t>& productTypeNum();
  // The Bluetooth LE protocols.
  static const std::vector<std::string>& btleProtocolArray();

  // The protocol's index, or kNoProtocolIndex when the string is not in the table.
  static int indexOf(std::string_view protocol);
  // The product-type byte of a row; 0 for an index outside the table.
  static std::uint8_t productType(int index);
  static const std::string& protocolString(int index);
};
