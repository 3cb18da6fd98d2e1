#pragma once
// The device-information characteristics the central reads into a device's record, and how each value is
// decoded. Values are first copied into a fixed 500-byte buffer: a longer value is cut there.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

enum class DeviceInformationKind { Text, SerialNumber, Version };

struct DeviceInformationField {
  const char* characteristic;
  const char* key;
  DeviceInformationKind kind;
};

inline constexpr std::size_t kDeviceValueBufferSize = 500;

// The characteristics asked for on the "180A" service, in order.
const std::vector<std::string>& deviceInformationRequestOrder();
// The characteristics whose values are read once found, in order.
const std::vector<std::string>& deviceInformationReadOrder();
// The fields in the order incoming values are compared with them.
const std::vector<DeviceInformationField>& deviceInformationFields();

// The record text of a value, or nothing for a text that is not UTF-8 (the record then gets no entry).
std::optional<std::string> decodeDeviceInformation(DeviceInformationKind kind, const platform::Data& value);
