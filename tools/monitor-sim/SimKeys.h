#pragma once
// The device keys the simulated devices answer with, read from the same configuration entries the
// application uses ("deviceKeys.bluetoothLE.BPV24" ...): four 32-bit words as hexadecimal text.

#include <optional>
#include <string>

#include "tools/monitor-sim/SimCipher.h"

namespace monitorsim {

std::optional<CipherKey> configuredDeviceKey(const std::string& keyPath);

}  // namespace monitorsim
