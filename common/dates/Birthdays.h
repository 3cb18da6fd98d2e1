#pragma once
// A birthday is a calendar day, kept and sent as an instant on that day in China's time, the zone the cloud's
// profiles are read in. Every wheel that picks one and every text that shows one reads the instant in that
// one zone, never in the phone's: the day picked is the day kept, shown and sent, whatever the phone's zone
// and the hour.

#include <string>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

namespace ui {
class DatePicker;
}

namespace birthdays {

platform::TimeZone timeZone();
platform::Calendar calendar();
// The first moment of 1900-01-01 in that zone: the earliest birthday a wheel offers.
platform::Date earliest();
// Whether the cloud's profile holds a birthday at these seconds since 1970: a profile without one holds
// 1900-01-01 00:00 UTC, and that instant and every earlier one read as none.
bool cloudReadsAsBirthday(double secondsSince1970);
// The instant a birthday goes to the cloud as: itself, or, where the cloud would read that as no birthday
// (the first hours of 1900-01-01 in China's time), noon of the same day, so that it comes back as picked.
platform::Date sentToCloud(platform::Date birthday);
// The medium date of the device's locale, without the time.
std::string text(platform::Date birthday);
// A wheel of year, month and day in that zone; its bounds and its date are the caller's.
void dressWheel(ui::DatePicker& wheel);

}  // namespace birthdays
