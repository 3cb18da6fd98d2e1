#pragma once
// Reading a cloud reading record into a local reading: every field with its rule, the time-zone rule and
// the newer-wins test.

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"

namespace cloudmerge {

// Writes every field of the record into the reading.
void writeRecord(const platform::Value& record, BPMeasureResult& reading);
// True when the record's change time is later than the reading's bpModifyDate (never without one).
bool isNewerThan(const platform::Value& record, const BPMeasureResult& reading);

}  // namespace cloudmerge
