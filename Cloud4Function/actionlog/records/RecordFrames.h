#pragma once
// Field runs that several records share.

#include <vector>

#include "Cloud4Function/actionlog/records/RecordBuilder.h"

// Identity, change, place and creation of a record kept on the phone ("dataID", "lastChangeTime", "lat",
// "lon", "timeZone", "phoneCreateTime"): the start of the plan and dialogue records.
const std::vector<RecordField>& phoneRecordFrame();
