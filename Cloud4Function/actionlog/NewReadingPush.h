#pragma once
// After the cloud accepted a batch: one push record (service operation 61, queue number 4444) per delivered
// new blood-pressure reading, sent under the name `un` for `owner`, so the owner's family hears of it. Main
// queue only, where the facade lives; the outcome is not used.

#include <string>

#include "platform/foundation/Value.h"

void sendNewReadingPushRecords(const std::string& un, const std::string& owner,
                               const platform::Array& deliveredEntries);
