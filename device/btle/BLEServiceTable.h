#pragma once
// The maker's Bluetooth LE device families as three index-aligned lists of UUID texts: the service each
// family advertises, the characteristic on which the device sends (the phone turns its notifications on)
// and the one the phone writes to. A device-type mask chooses rows for scanning.
//
// Vendor UUIDs spell a 16-character name in ASCII: a role prefix ("com." service, "sed." device sends,
// "rec." device receives, "rtx." both), "vandu." and the family code, padded with zero bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct BLEServiceTable {
  std::vector<std::string> serviceArray;
  std::vector<std::string> characterRecArray;
  std::vector<std::string> characterSendArray;

  // The fifteen rows, made afresh for each central.
  static BLEServiceTable make();

  // The first row whose service text equals `serviceText`.
  std::optional<std::size_t> rowOfService(const std::string& serviceText) const;
  // The service texts a mask selects, in bit order and each bit's own order, without repeats.
  std::vector<std::string> serviceTextsOfMask(unsigned mask) const;
};

inline constexpr std::size_t kHeartRateServiceRow = 0;
inline constexpr std::size_t kAMV10ServiceRow = 1;
inline constexpr std::size_t kBWSV01ServiceRow = 4;
inline constexpr std::size_t kAMV11ServiceRow = 9;
inline constexpr std::size_t kAMV12ServiceRow = 11;
inline constexpr std::size_t kKA10LServiceRow = 12;

// The standard device-information service.
inline constexpr char kDeviceInformationService[] = "180A";
// The selector of the central's peripheral lists.
inline constexpr int kPeripheralListSelector = 1024;
