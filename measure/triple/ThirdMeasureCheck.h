#pragma once
// May a measurement of the triple-check series start now? Given the latest reading of a series (its
// measurement time, or none) and the time now, the message that refuses it, or none.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

inline constexpr char kThirdMeasureTakenMessage[] =
    "You have already taken measurements for this time period.";
inline constexpr char kThirdMeasureDoneTodayMessage[] =
    "You have already completed your tests for today. Please measure again tomorrow morning between 05:00 AM "
    "to 10:00 AM.";
inline constexpr char kThirdMeasureMorningOnlyMessage[] =
    "Sorry, you are not within the time period for this test. Please take measurements between 5:00 AM to "
    "10:00 AM.";
inline constexpr char kThirdMeasureEveningOnlyMessage[] =
    "Sorry, you are not within the time period for this test. Please take measurements between 7:00 PM to "
    "12:00 AM.";

std::optional<std::string> thirdMeasureRefusal(const std::optional<platform::Date>& lastSeriesReading,
                                               platform::Date now);

// Before 12:00 of the date's own day.
bool isBeforeNoon(platform::Date date);
