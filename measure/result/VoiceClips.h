#pragma once
// The clips of a reading's read-out, in order: the opening phrase, "systolic" and its value, "diastolic" and
// its value, the pulse, "overall assessment" and the level. Values are whole mmHg ("BP135") or, in kPa,
// tenths of a kilopascal ("KP180"); the pulse is "HR72".

#include <string>
#include <vector>

class BPMeasureResult;

// In the unit "BPUnit" chooses now.
std::vector<std::string> readOutClips(const BPMeasureResult& reading);
