#pragma once
// After the cloud accepted a batch: one push record (service operation 61, queue number 4444) per delivered
// new blood-pressure reading, so the owner's family hears of it. Sent on the main queue, where the facade and
// the store live; the outcome is not used.

#include <string>

#include "platform/foundation/Value.h"

void sendNewReadingPushRecords(const std::string& owner, const platform::Array& deliveredEntries);
