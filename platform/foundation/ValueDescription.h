#pragma once
// The "%@" text of a value, in the phone's nested description form for arrays and dictionaries.

#include <string>

namespace platform {

class Value;
struct Date;

std::string describe(const Value& value);
// "2015-03-01 12:00:00 +0000"
std::string describeDate(Date date);
// The shortest text that reads back as the same double ("1", "0.1", "72.5").
std::string describeDouble(double value);

}  // namespace platform
