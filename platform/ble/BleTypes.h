#pragma once
// The small value types of the central: radio state, options, advertisement data, characteristic property
// bits, write kinds and errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ble/Uuid.h"
#include "platform/foundation/Value.h"

namespace ble {

// The radio as the central sees it; the numbers are the ones the device layer reasons with.
enum class ManagerState : int {
  Unknown = 0,
  Resetting = 1,
  Unsupported = 2,
  Unauthorized = 3,
  PoweredOff = 4,
  PoweredOn = 5,
};

struct CentralOptions {
  // Warn the user when Bluetooth is off; unset means the platform's default.
  std::optional<bool> showPowerAlert;
};

struct AdvertisementData {
  std::optional<std::string> localName;
  std::vector<Uuid> serviceUuids;
  // Company identifier (2 bytes, little-endian) followed by the maker's bytes; empty when not advertised.
  platform::Data manufacturerData;
};

enum CharacteristicProperty : unsigned {
  kPropertyBroadcast = 0x01,
  kPropertyRead = 0x02,
  kPropertyWriteWithoutResponse = 0x04,
  kPropertyWrite = 0x08,
  kPropertyNotify = 0x10,
  kPropertyIndicate = 0x20,
};

enum class WriteType { WithResponse, WithoutResponse };

enum class PeripheralState { Disconnected, Connecting, Connected, Disconnecting };

struct Error {
  int code = 0;
  std::string message;
};
using OptionalError = std::optional<Error>;

}  // namespace ble
