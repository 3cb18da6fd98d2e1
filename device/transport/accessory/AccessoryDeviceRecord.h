#pragma once
// The rules the accessory records share: the model code at the start of a model number and the serial
// number a record carries.

#include <optional>
#include <string>

// The model code ("SG10", "KA30" ...) that begins a model number; nothing when the number is shorter.
std::optional<std::string> accessoryModelCode(const std::string& modelNumber);

// An "SG10" reports its serial either as 12 characters or as 6 raw bytes in reverse order, written out as
// 12 upper-case hexadecimal digits; any other serial of an "SG10" is left out. Other devices' serials are
// used unchanged.
std::optional<std::string> accessorySerialNumber(const std::optional<std::string>& deviceName,
                                                 const std::string& serialNumber);
