#pragma once
// A new reading of the phone, as the store keeps it, for the benchmarks that queue readings for upload.

#include <string>

#include "platform/foundation/Value.h"

namespace nxbench {

// The `n`th reading of a series, a minute after the one before, under the identifier `id`.
platform::Value localReading(const std::string& id, int n);

}  // namespace nxbench
